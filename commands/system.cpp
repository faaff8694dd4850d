// The system commands of the runtime module (being written).
#include "core/registry.h"

void system_link(qd::RegisterFn) {}
