// The language runtime's counters, shared by strings, objects and RuntimeStats.
#include "counters.h"

namespace qd {

BasicCounters basicCounters;

}  // namespace qd
