// Measured features of captured or rendered audio: level, frequency, and the parts
// of a recording that sound. Shared by the capture checker and the unit tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace audiotest {

// One channel's samples (floats, -1..1) at a rate.
struct Signal {
  std::vector<float> samples;
  int rate = 44100;
  size_t at(double seconds) const { return std::min(samples.size(), size_t(std::max(0.0, seconds) * rate)); }
};

inline double rms(const Signal& s, double from, double to) {
  size_t a = s.at(from), b = s.at(to);
  if (b <= a) return 0;
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += double(s.samples[i]) * s.samples[i];
  return std::sqrt(sum / double(b - a));
}

inline double peak(const Signal& s, double from, double to) {
  double p = 0;
  for (size_t i = s.at(from); i < s.at(to); ++i) p = std::max(p, double(std::fabs(s.samples[i])));
  return p;
}

// Frequency from the rising zero crossings (interpolated between samples); 0 when
// there are fewer than two.
inline double frequency(const Signal& s, double from, double to) {
  size_t a = s.at(from), b = s.at(to);
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i) {
    float x0 = s.samples[i - 1], x1 = s.samples[i];
    if (x0 < 0 && x1 >= 0) {
      double t = double(i - 1) + double(-x0 / (x1 - x0));
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  if (crossings < 2 || last <= first) return 0;
  return double(crossings - 1) * s.rate / (last - first);
}

// Start and end (in seconds) of the parts that sound: runs of samples where either
// channel passes `threshold`, separated by at least `gap` seconds below it.
struct Segment {
  double start, end;
};
inline std::vector<Segment> segments(const Signal& left, const Signal& right, double threshold = 0.003, double gap = 0.05) {
  std::vector<Segment> found;
  const size_t n = std::min(left.samples.size(), right.samples.size());
  const size_t gapSamples = size_t(gap * left.rate);
  size_t quiet = gapSamples;
  for (size_t i = 0; i < n; ++i) {
    bool loud = std::fabs(left.samples[i]) > threshold || std::fabs(right.samples[i]) > threshold;
    if (loud) {
      if (quiet >= gapSamples) found.push_back({double(i) / left.rate, 0});
      found.back().end = double(i + 1) / left.rate;
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return found;
}

}  // namespace audiotest
