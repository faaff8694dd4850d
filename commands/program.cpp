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

namespace qd::commands::program {
namespace {

gxRuntime* rt() { return gxRuntime::instance(); }

void End() { endProgram(); }

// Pauses the runtime. If it does not come back idle, the program ends.
void Stop() {
  rt()->pause();
  if (!rt()->idle()) endProgram();
}

// The text of the last RuntimeError, kept for the report and the end of the run.
char runtimeErrorText[256];

void RuntimeError(qdStr* message) {
  std::string text = strTake(message);
  // The message is truncated to 255 characters and terminated by hand, because strncpy writes no
  // terminator when the text fills all 255.
  std::strncpy(runtimeErrorText, text.c_str(), 255);
  runtimeErrorText[255] = '\0';
  raiseRuntimeError(runtimeErrorText);
}

void DebugLog(qdStr* text) { rt()->log(strTake(text).c_str()); }

// Runs the statement hook and always returns 1. The program ends when the runtime reports it
// should not go on at this statement.
int qdDebugStmt(int file, int line) {
  rt()->statementHook(file, line);
  if (!rt()->idleAtStatement()) endProgram();
  return 1;
}
void qdDebugEnter(int file, int line, int function) { rt()->enterHook(file, line, function); }
void qdDebugLeave() { rt()->leaveHook(); }

void AppTitle(qdStr* title, qdStr* closePrompt) {
  // The title is taken into a local before the prompt, so the two strings are consumed in a fixed
  // order rather than in the unspecified order of argument evaluation.
  std::string t = strTake(title);
  rt()->setTitle(t, strTake(closePrompt));
}

void Delay(int milliseconds) {
  if (!rt()->delay(milliseconds)) endProgram();
}

int MilliSecs() { return rt()->milliSecs(); }

int CreateTimer(int hertz) {
  // A zero rate raises the same message as a division by zero would.
  if (hertz == 0) raiseRuntimeError("Integer divide by zero");
  return handles().add(HandleKind::Timer, rt()->createTimer(hertz));
}

int WaitTimer(int timer) {
  gxTimer* t = handles().get<gxTimer>(timer, HandleKind::Timer, "Timer does not exist");
  int ticks = rt()->waitTimer(t);
  // After the wait the program ends if the runtime is no longer idle. Otherwise the ticks from
  // waitTimer() are returned.
  if (!rt()->idle()) endProgram();
  return ticks;
}

void FreeTimer(int timer) {
  // An unknown handle, or one that is not a timer, is ignored. The handle is removed before the
  // timer is freed.
  if (gxTimer* t = handles().find<gxTimer>(timer, HandleKind::Timer)) {
    handles().remove(timer);
    rt()->freeTimer(t);
  }
}

// Each name carries its parameters. AppTitle's close prompt defaults to an empty string, and the
// debug hooks are registered under the internal names abi gives them.
const SymbolEntry kProgramSymbols[] = {
    {"End", QD_COMMAND(End)},
    {"Stop", QD_COMMAND(Stop)},
    {"AppTitle$title$close_prompt=\"\"", QD_COMMAND(AppTitle)},
    {"RuntimeError$message", QD_COMMAND(RuntimeError)},
    {"Delay%millisecs", QD_COMMAND(Delay)},
    {"%MilliSecs", QD_COMMAND(MilliSecs)},
    {"%CreateTimer%hertz", QD_COMMAND(CreateTimer)},
    {"%WaitTimer%timer", QD_COMMAND(WaitTimer)},
    {"FreeTimer%timer", QD_COMMAND(FreeTimer)},
    {"DebugLog$text", QD_COMMAND(DebugLog)},
    {abi::registeredName(abi::Internal::DebugStmt), QD_COMMAND(qdDebugStmt)},
    {abi::registeredName(abi::Internal::DebugEnter), QD_COMMAND(qdDebugEnter)},
    {abi::registeredName(abi::Internal::DebugLeave), QD_COMMAND(qdDebugLeave)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kProgramSymbols); }

}  // namespace qd::commands::program
