// The run step and the jump that ends a run from anywhere below it.
#include "run.h"

#include <setjmp.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "errors.h"
#include "modules.h"
#include "platform.h"

namespace qd {
namespace {

// State of the active run step. Written before the jump and read after it, so it
// lives outside the step's frame.
sigjmp_buf* activeJump = nullptr;
const char* volatile jumpMessage = nullptr;
volatile bool jumpReport = false;

constexpr const char* kUnableToStart = "Unable to start program";

// QUENDEL_TRACE_MODULES=1 logs each module's create and destroy step.
void traceModule(const char* step, const RuntimeModule& module) {
  static const bool enabled = std::getenv("QUENDEL_TRACE_MODULES") != nullptr;
  if (enabled) platform()->log((std::string(step) + " " + module.name).c_str());
}

void destroyModules(std::vector<const RuntimeModule*>& created) {
  for (auto it = created.rbegin(); it != created.rend(); ++it) {
    traceModule("destroy", **it);
    (*it)->destroy();
  }
  created.clear();
}

// Creates every module with a create step; on a failure destroys the ones already
// created and reports the failure.
bool createModules(std::span<const RuntimeModule> modules, std::vector<const RuntimeModule*>& created) {
  for (const RuntimeModule& module : modules) {
    if (!module.create) continue;
    traceModule("create", module);
    if (!module.create()) {
      if (module.createFailure)
        platform()->reportMessage((std::string("Startup Error: ") + module.createFailure).c_str());
      destroyModules(created);
      return false;
    }
    created.push_back(&module);
  }
  return true;
}

}  // namespace

bool jumpToRunStep(const char* message, bool report) {
  if (!activeJump) return false;
  jumpMessage = message;
  jumpReport = report;
  siglongjmp(*activeJump, 1);
}

namespace {

// Calls the program's main code; returns the message that ended the run.
const char* callMain(RuntimeService::Entry entry) {
  sigjmp_buf jump;
  if (sigsetjmp(jump, 1) != 0) {
    activeJump = nullptr;
    const char* message = jumpMessage;
    if (jumpReport && message) platform()->reportError(message);
    return message;
  }
  activeJump = &jump;
  if (platform()->idle()) {
    entry();
    platform()->reportMessage("Program has ended");
  }
  activeJump = nullptr;
  return nullptr;
}

}  // namespace

const char* runProgram(std::span<const RuntimeModule> modules, RuntimeService::Entry entry) {
  std::vector<const RuntimeModule*> created;
  if (!createModules(modules, created)) return kUnableToStart;
  const char* result = callMain(entry);
  destroyModules(created);
  return result;
}

}  // namespace qd
