// The run's network time-outs; see timeouts.h.
#include "net/timeouts.h"

namespace qd::net {

Timeouts& timeouts() {
  static Timeouts setting;
  return setting;
}

}  // namespace qd::net
