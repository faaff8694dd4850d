// The bank module (being written).
#include "core/registry.h"

void bank_link(qd::RegisterFn) {}
bool bank_create() { return true; }
void bank_destroy() {}
