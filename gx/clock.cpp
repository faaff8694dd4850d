#include "clock.h"

#include <time.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace qd {
namespace {
// Written by the program's thread, read also by the audio file sink's thread.
std::atomic<int64_t> fixedStep{0};  // 0: the real clock
std::atomic<int64_t> fixedNow{kFixedClockStart};
}  // namespace

int64_t clockMillis() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void sleepMillis(int64_t milliseconds) {
  if (milliseconds <= 0) return;
  timespec ts{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void configureRunClock() {
  fixedStep = 0;
  fixedNow = kFixedClockStart;
  const char* value = std::getenv("QUENDEL_CLOCK");
  if (!value || std::strncmp(value, "fixed:", 6) != 0) return;
  char* end = nullptr;
  long step = std::strtol(value + 6, &end, 10);
  if (end != value + 6 && *end == '\0' && step > 0 && step <= 1000000) fixedStep = step;
}

bool runClockFixed() { return fixedStep != 0; }

int64_t runClockMillis() { return fixedStep ? fixedNow.load() : clockMillis(); }

void runClockFrame() { fixedNow += fixedStep; }

void runClockWaitUntil(int64_t when) {
  if (fixedStep) {
    if (when > fixedNow) fixedNow = when;  // only the program's thread moves the clock
    return;
  }
  sleepMillis(when - clockMillis());
}

}  // namespace qd
