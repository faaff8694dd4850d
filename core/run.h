// The run step: creates the runtime modules, calls the program and tears down.
#pragma once

#include <span>

#include "abi/host.h"
#include "modules.h"
#include "platform.h"

namespace qd {

// Creates the modules, runs the linked program and destroys them; returns the message that ended it (null for a normal or
// silent end) or "Unable to start program" when a module could not be created.
const char* runProgram(std::span<const RuntimeModule> modules, RuntimeService::Entry entry);

// The runtime service of this process, over these modules and this platform; the
// arguments of the first call hold.
RuntimeService* runtimeService(std::span<const RuntimeModule> modules, const PlatformImports& platform);

// Jumps back into the active run step with the message that ends the run; returns
// false when no run step is active on this thread. Safe to call from a fault handler.
bool jumpToRunStep(const char* message, bool report);

}  // namespace qd
