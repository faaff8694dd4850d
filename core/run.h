// The run step: creates the runtime modules, calls the program and tears down.
#pragma once

#include "abi/host.h"

namespace qd {

// Runs the linked program; returns the message that ended it (null for a normal or
// silent end) or "Unable to start program" when a module could not be created.
const char* runProgram(RuntimeService::Entry entry);

// Jumps back into the active run step with the message that ends the run; returns
// false when no run step is active on this thread. Safe to call from a fault handler.
bool jumpToRunStep(const char* message, bool report);

}  // namespace qd
