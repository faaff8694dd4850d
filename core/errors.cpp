// Raising runtime errors and returning to the run step.
#include "errors.h"

#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "run.h"

namespace qd {

bool debugMode = false;

void raiseRuntimeError(const char* message) {
  if (message)
    if (const PlatformImports* p = platform()) p->reportError(message);
  throw qdEx{message};
}

void endProgram() { throw qdEx{nullptr}; }

void leaveToRunStep(const char* message, bool report) {
  if (!jumpToRunStep(message, report)) {
    // A command called outside any run (never from compiled code): nothing to return to.
    std::fprintf(stderr, "%s\n", message ? message : "runtime error outside a run");
    std::abort();
  }
  __builtin_unreachable();
}

}  // namespace qd
