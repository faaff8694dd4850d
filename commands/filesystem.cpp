// The filesystem module (being written).
#include "core/registry.h"

void filesystem_link(qd::RegisterFn) {}
bool filesystem_create() { return true; }
void filesystem_destroy() {}
