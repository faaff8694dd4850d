// The runtime service: the registry for hosts, and `execute`, which runs a linked program.
#include "abi/host.h"

#include <xmmintrin.h>

#include <string>

#include "abi/command_line.h"
#include "errors.h"
#include "faults.h"
#include "gx/gxruntime.h"
#include "gx/message_box.h"
#include "registry.h"
#include "run.h"

namespace qd {
namespace {

// The debugger of a run without a host: only serious messages are shown.
class StandaloneDebugger final : public QuietDebugger {
 public:
  void onMessage(const char* text, bool serious) override {
    if (serious) showMessageBox("Error!", text);
  }
};

// All exceptions masked, round to nearest, no flush-to-zero: the arithmetic that
// program code and commands share.
constexpr unsigned kRunMxcsr = 0x1F80;

class Service final : public RuntimeService {
 public:
  int version() override { return 0x100BF; }
  const char* nextSymbol() override { return registry_.next(); }
  intptr_t symbolValue(const char* signature) override { return registry_.value(signature); }
  void setInstance(void* instance) override { instance_ = instance; }
  void shutdown() override { registry_.clear(); }
  void requestPause() override { gxRuntime::postRequest(gxRuntime::Request::Pause); }
  void requestResume() override { gxRuntime::postRequest(gxRuntime::Request::Resume); }
  void requestEnd() override { gxRuntime::postRequest(gxRuntime::Request::End); }
  void noOperation(void*) override {}

  void execute(Entry entry, const char* commandLine, Debugger* debugger) override {
    debugMode = debugger != nullptr;
    StandaloneDebugger standalone;
    if (!debugger) debugger = &standalone;

    installFaultHandlers();
    unsigned savedMxcsr = _mm_getcsr();
    _mm_setcsr(kRunMxcsr);

    if (gxRuntime* rt = gxRuntime::create(trimSpaces(commandLine ? commandLine : ""), debugger)) {
      runProgram(entry);
      rt->close();
    }

    _mm_setcsr(savedMxcsr);
    uninstallFaultHandlers();
  }

 private:
  SymbolRegistry registry_;
  void* instance_ = nullptr;
};

}  // namespace
}  // namespace qd

extern "C" __attribute__((visibility("default"))) RuntimeService* runtimeGetRuntime() {
  static qd::Service service;
  return &service;
}
