// The unit tests compile the platform objects without the runtime: a runtime error here is a
// C++ exception the tests can expect.
#include <stdexcept>
#include <string>

#include "core/errors.h"

namespace qd {

bool debugMode = false;

void raiseRuntimeError(const char* message) { throw std::runtime_error(message ? message : ""); }

}  // namespace qd
