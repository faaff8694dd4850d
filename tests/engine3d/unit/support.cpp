// The engine's objects without the runtime: a runtime error here is a C++ exception.
#include <stdexcept>

#include "core/errors.h"

namespace qd {

bool debugMode = false;

void raiseRuntimeError(const char* message) { throw std::runtime_error(message ? message : ""); }

}  // namespace qd
