// Timing for the benchmarks. On a shared, loaded machine the wall clock also counts the
// time spent waiting for a core, so the benchmarks measure thread CPU time or take the
// best of alternating rounds.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace qd::bench {

// The calling thread's CPU time in milliseconds.
inline double cpuMillis() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The best time of each of two pieces of work over rounds that alternate between
// them, so that both see the same load on a shared machine.
template <class Result>
void bestOfRounds(Result (*a)(int), Result (*b)(int), int size, double* secondsA, double* secondsB, Result* resultA,
                  Result* resultB) {
  *secondsA = *secondsB = 1e9;
  for (int round = 0; round < 15; ++round) {
    for (int which = 0; which < 2; ++which) {
      auto start = std::chrono::steady_clock::now();
      Result result = (which ? b : a)(size);
      double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      *(which ? resultB : resultA) = result;
      double& best = which ? *secondsB : *secondsA;
      best = std::min(best, seconds);
    }
  }
}

}  // namespace qd::bench
