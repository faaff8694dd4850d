// The run's clock in milliseconds.
#pragma once

#include <cstdint>

namespace qd {

// Milliseconds of the monotonic clock (since boot), never wrapping.
int64_t clockMillis();
// Sleeps the calling thread.
void sleepMillis(int64_t milliseconds);

}  // namespace qd
