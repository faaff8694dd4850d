// The interface an outside host uses: the runtime service and the debugger it passes in.
// Slot order is part of the interface; never reorder or insert virtual functions.
#pragma once

#include <cstdint>

class Debugger {
 public:
  virtual void onResume() = 0;
  virtual void onPause() = 0;
  // Compiled with debug hooks, a program reports each statement it starts (file number,
  // line) and each function it enters: its index in the module and where it is declared.
  virtual void onStatement(int file, int line) = 0;
  virtual void onEnter(int file, int line, int function) = 0;
  virtual void onLeave() = 0;
  virtual void onLog(const char* text) = 0;
  virtual void onMessage(const char* text, bool serious) = 0;
  virtual void reserved() {}  // never called by the runtime

 protected:
  ~Debugger() = default;
};

// A debugger that ignores every call: a base for hosts that care about a few of them.
class QuietDebugger : public Debugger {
 public:
  void onResume() override {}
  void onPause() override {}
  void onStatement(int, int) override {}
  void onEnter(int, int, int) override {}
  void onLeave() override {}
  void onLog(const char*) override {}
  void onMessage(const char*, bool) override {}
};

class RuntimeService {
 public:
  using Entry = void (*)();

  virtual int version() = 0;                                  // 0x100BF
  virtual const char* nextSymbol() = 0;                       // next registered signature, null at the end
  virtual intptr_t symbolValue(const char* signature) = 0;    // address, or -1
  virtual void setInstance(void* instance) = 0;
  virtual void shutdown() = 0;                                // discards the registry
  virtual void requestPause() = 0;                            // thread-safe
  virtual void requestResume() = 0;                           // thread-safe
  virtual void requestEnd() = 0;                              // thread-safe
  virtual void noOperation(void* pointer) = 0;
  virtual void execute(Entry entry, const char* commandLine, Debugger* debugger) = 0;

 protected:
  ~RuntimeService() = default;
};

extern "C" RuntimeService* runtimeGetRuntime();
