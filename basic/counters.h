// Counters of the language runtime, reported by RuntimeStats.
#pragma once

namespace qd {

struct BasicCounters {
  int liveStrings = 0;
  int liveObjects = 0;
  int unreleasedObjects = 0;
};

extern BasicCounters basicCounters;

}  // namespace qd
