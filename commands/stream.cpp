// The stream module (being written).
#include "core/registry.h"

void stream_link(qd::RegisterFn) {}
bool stream_create() { return true; }
void stream_destroy() {}
