// The graphics module. Its create step opens the start-up display: a 400x300 window,
// so that a program can draw before it sets a mode.
#include "core/registry.h"
#include "gx/gxruntime.h"

void graphics_link(qd::RegisterFn) {}

bool graphics_create() { return gxRuntime::instance()->openDisplay(400, 300, gxRuntime::kFixedWindow); }

void graphics_destroy() { gxRuntime::instance()->closeDisplay(); }
