// The error path of a run, for tests that call the runtime directly: there are no
// module frames to skip here, so leaving for the run step is an exception the test
// catches (expectRuntimeError), and no window reports the message.
#include "core/errors.h"

namespace qd {

bool debugMode = false;

void raiseRuntimeError(const char* message) { throw qdEx{message}; }
void endProgram() { throw qdEx{nullptr}; }
void leaveToRunStep(const char* message, bool) { throw qdEx{message}; }

}  // namespace qd
