#include "clock.h"

#include <time.h>

namespace qd {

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

}  // namespace qd
