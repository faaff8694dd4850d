// The run's clock in milliseconds. Normally the monotonic clock; with
// QUENDEL_CLOCK=fixed:MS a replay clock that starts at kFixedClockStart and moves only
// when a frame is presented (MS milliseconds) or the program waits (to the end of the
// wait, at once), so that a run repeats exactly.
#pragma once

#include <cstdint>

namespace qd {

// Milliseconds of the monotonic clock (since boot), never wrapping.
int64_t clockMillis();
// Sleeps the calling thread.
void sleepMillis(int64_t milliseconds);

inline constexpr int64_t kFixedClockStart = 100000;

// Reads QUENDEL_CLOCK; a malformed value leaves the real clock.
void configureRunClock();
bool runClockFixed();
int64_t runClockMillis();
// A presented frame: the fixed clock advances by its step.
void runClockFrame();
// A wait until `when`: the fixed clock jumps there (never backwards); the real clock sleeps.
void runClockWaitUntil(int64_t when);

}  // namespace qd
