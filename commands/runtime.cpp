// The runtime module's commands: ending and stopping the program, runtime errors,
// the debug log and hooks, the window title, waiting and timers.
#include <cstring>
#include <string>

#include "abi/internal_symbols.h"
#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/registry.h"
#include "gx/gxruntime.h"

namespace qd {
namespace {

// Every command here reaches the runtime through this single instance.
gxRuntime* rt() { return gxRuntime::instance(); }

void bbEnd() { endProgram(); }

void bbStop() {
  // When the runtime is no longer idle after the pause, the program ends instead of resuming.
  rt()->pause();
  if (!rt()->idle()) endProgram();
}

// The text of the last RuntimeError, kept for the report and the end of the run.
char runtimeErrorText[256];

// The message is copied into runtimeErrorText, so the text outlives the consumed string.
void bbRuntimeError(qdStr* message) {
  std::string text = strTake(message);
  // At most 255 bytes are copied: a 300-byte message keeps its first 255.
  std::strncpy(runtimeErrorText, text.c_str(), 255);
  // strncpy leaves no terminator when the text fills all 255 bytes, so one is written here.
  runtimeErrorText[255] = '\0';
  raiseRuntimeError(runtimeErrorText);
}

void bbDebugLog(qdStr* text) { rt()->log(strTake(text).c_str()); }

int qdDebugStmt(int file, int line) {
  // Called before each statement with its file and line; the result is always 1, unless the
  // runtime stops being idle, in which case the program ends first.
  rt()->statementHook(file, line);
  if (!rt()->idle()) endProgram();
  return 1;
}
// Enter and leave hooks are expected in pairs around each function call.
void qdDebugEnter(int file, int line, int function) { rt()->enterHook(file, line, function); }
void qdDebugLeave() { rt()->leaveHook(); }

void bbAppTitle(qdStr* title, qdStr* closePrompt) {
  // The title is taken into a local first, which fixes the order in which the two strings are
  // consumed.
  std::string t = strTake(title);
  rt()->setTitle(t, strTake(closePrompt));
}

void bbDelay(int milliseconds) {
  // A false result from delay ends the program instead of returning.
  if (!rt()->delay(milliseconds)) endProgram();
}

int bbMilliSecs() { return rt()->milliSecs(); }

int bbCreateTimer(int hertz) {
  // Only zero is refused here, with the divide-by-zero message; negative rates go to createTimer
  // unchecked.
  if (hertz == 0) raiseRuntimeError("Integer divide by zero");
  return handles().add(HandleKind::Timer, rt()->createTimer(hertz));
}

int bbWaitTimer(int timer) {
  // An unknown handle raises "Timer does not exist".
  gxTimer* t = handles().get<gxTimer>(timer, HandleKind::Timer, "Timer does not exist");
  int ticks = rt()->waitTimer(t);
  // The idle check runs after the wait, so the program can end before the ticks are returned.
  if (!rt()->idle()) endProgram();
  return ticks;
}

void bbFreeTimer(int timer) {
  // find, unlike get, lets an unknown handle pass silently; the handle is removed before the timer
  // is freed.
  if (gxTimer* t = handles().find<gxTimer>(timer, HandleKind::Timer)) {
    handles().remove(timer);
    rt()->freeTimer(t);
  }
}

const SymbolEntry kRuntimeSymbols[] = {
    {"End", QD_COMMAND(bbEnd)},
    {"Stop", QD_COMMAND(bbStop)},
    {"AppTitle$title$close_prompt=\"\"", QD_COMMAND(bbAppTitle)},
    {"RuntimeError$message", QD_COMMAND(bbRuntimeError)},
    {"Delay%millisecs", QD_COMMAND(bbDelay)},
    {"%MilliSecs", QD_COMMAND(bbMilliSecs)},
    {"%CreateTimer%hertz", QD_COMMAND(bbCreateTimer)},
    {"%WaitTimer%timer", QD_COMMAND(bbWaitTimer)},
    {"FreeTimer%timer", QD_COMMAND(bbFreeTimer)},
    {"DebugLog$text", QD_COMMAND(bbDebugLog)},
    {abi::registeredName(abi::Internal::DebugStmt), QD_COMMAND(qdDebugStmt)},
    {abi::registeredName(abi::Internal::DebugEnter), QD_COMMAND(qdDebugEnter)},
    {abi::registeredName(abi::Internal::DebugLeave), QD_COMMAND(qdDebugLeave)},
};

}  // namespace
}  // namespace qd

// The system commands live in system.cpp and register with this module.
void system_link(qd::RegisterFn reg);

void runtime_link(qd::RegisterFn reg) {
  // The system commands are registered right after this table, under the runtime module's
  // registrar.
  qd::registerTable(reg, qd::kRuntimeSymbols);
  system_link(reg);
}
