// Runtime errors for programs that link the language runtime without core's run step
// (its unit tests and benchmarks). There are no module frames to skip, so leaving for
// the run step is an exception that reaches the caller, and no window reports anything.
#include "core/errors.h"

namespace qd {

bool debugMode = false;

void raiseRuntimeError(const char* message) { throw qdEx{message}; }
void endProgram() { throw qdEx{nullptr}; }
void leaveToRunStep(const char* message, bool) { throw qdEx{message}; }

}  // namespace qd
