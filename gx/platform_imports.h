// The platform's side of core's import table: gxRuntime's life and pump, its message
// paths, and message boxes.
#pragma once

#include "core/platform.h"

const qd::PlatformImports& gxPlatformImports();
