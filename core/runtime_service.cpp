// The runtime service: the registry for hosts, and `execute`, which runs a linked program.
#include "abi/host.h"

#include <xmmintrin.h>

#include <string>

#include "abi/command_line.h"
#include "errors.h"
#include "faults.h"
#include "platform.h"
#include "registry.h"
#include "run.h"

namespace qd {
namespace {

// The debugger of a run without a host: only serious messages are shown.
class StandaloneDebugger final : public QuietDebugger {
 public:
  explicit StandaloneDebugger(const PlatformImports& platform) : platform_(platform) {}
  void onMessage(const char* text, bool serious) override {
    if (serious) platform_.messageBox("Error!", text);
  }

 private:
  const PlatformImports& platform_;
};

// All exceptions masked, round to nearest, no flush-to-zero: the arithmetic that
// program code and commands share.
constexpr unsigned kRunMxcsr = 0x1F80;

class Service final : public RuntimeService {
 public:
  Service(std::span<const RuntimeModule> modules, const PlatformImports& platform)
      : modules_(modules), platform_(platform) {}

  int version() override { return 0x100BF; }
  const char* nextSymbol() override { return registry_.next(modules_); }
  intptr_t symbolValue(const char* signature) override { return registry_.value(signature); }
  void setInstance(void* instance) override { instance_ = instance; }
  void shutdown() override { registry_.clear(); }
  void requestPause() override { platform_.post(PlatformRequest::Pause); }
  void requestResume() override { platform_.post(PlatformRequest::Resume); }
  void requestEnd() override { platform_.post(PlatformRequest::End); }
  void noOperation(void*) override {}

  void execute(Entry entry, const char* commandLine, Debugger* debugger) override {
    debugMode = debugger != nullptr;
    StandaloneDebugger standalone(platform_);
    if (!debugger) debugger = &standalone;

    installFaultHandlers();
    unsigned savedMxcsr = _mm_getcsr();
    _mm_setcsr(kRunMxcsr);

    if (platform_.open(trimSpaces(commandLine ? commandLine : "").c_str(), debugger)) {
      installPlatform(&platform_);
      runProgram(modules_, entry);
      platform_.close();
      installPlatform(nullptr);
    }

    _mm_setcsr(savedMxcsr);
    uninstallFaultHandlers();
  }

 private:
  std::span<const RuntimeModule> modules_;
  const PlatformImports& platform_;
  SymbolRegistry registry_;
  void* instance_ = nullptr;
};

}  // namespace

RuntimeService* runtimeService(std::span<const RuntimeModule> modules, const PlatformImports& platform) {
  static Service service(modules, platform);
  return &service;
}

}  // namespace qd
