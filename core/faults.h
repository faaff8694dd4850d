// Processor faults during a run become runtime errors.
#pragma once

namespace qd {

// Installs handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGTRAP on an alternate
// stack for the calling thread; uninstall restores the previous handlers.
void installFaultHandlers();
void uninstallFaultHandlers();

}  // namespace qd
