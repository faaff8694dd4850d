// What a run needs of the platform: the window and event loop for the run's length,
// the event pump, and where messages and log lines go. core reaches the platform only
// through this table, which the runtime's assembly hands to the runtime service; the
// service installs it when a run starts.
#pragma once

#include "abi/host.h"

namespace qd {

enum class PlatformRequest { Pause, Resume, End };

struct PlatformImports {
  // Opens the window, clock and event loop for a run; false when they cannot start.
  bool (*open)(const char* commandLine, Debugger* debugger);
  void (*close)();
  // Pumps pending events (waiting while paused); false once the program is to end.
  bool (*idle)();
  // A runtime error, a message for the user, a log line: through the debugger.
  void (*reportError)(const char* text);
  void (*reportMessage)(const char* text);
  void (*log)(const char* text);
  // A message box (the text also goes to standard error); for runs without a host.
  void (*messageBox)(const char* caption, const char* text);
  // A host's request; safe from any thread, ignored while no run is open.
  void (*post)(PlatformRequest request);
};

// The table of the run in progress; null when no run has started.
const PlatformImports* platform();
void installPlatform(const PlatformImports* imports);

}  // namespace qd
