// Runtime errors, debug mode, and the boundary between compiled code and the runtime.
//
// Module code has no unwind tables, so no C++ exception may travel through it. Every
// command and internal symbol registered for compiled code is wrapped by
// CommandBoundary: an error raised inside is caught there, and the run step is
// reached by a jump that skips the module frames.
#pragma once

#include <new>

namespace qd {

// Ends a run. message is the reported text, or null for a silent end.
struct qdEx {
  const char* message;
};

// Reports the message (when not null) and ends the program with it.
[[noreturn]] void raiseRuntimeError(const char* message);
// Ends the program silently (End, a closed window noticed while waiting).
[[noreturn]] void endProgram();

// True while an outside host's debugger is attached: commands then check arguments.
extern bool debugMode;

// Jumps back to the active run step. `report` asks the run step to report the
// message itself (for failures that were not raised through raiseRuntimeError).
[[noreturn]] void leaveToRunStep(const char* message, bool report);

inline constexpr const char* kUnknownException = "Unknown runtime exception";

template <auto F>
struct CommandBoundary;

template <typename R, typename... A, R (*F)(A...)>
struct CommandBoundary<F> {
  static R call(A... args) {
    const char* message;
    bool report = false;
    try {
      return F(args...);
    } catch (const qdEx& e) {
      message = e.message;
    } catch (...) {
      message = kUnknownException;
      report = true;
    }
    leaveToRunStep(message, report);
  }
};

}  // namespace qd

// The address to register for a function that compiled code calls.
#define QD_COMMAND(f) reinterpret_cast<void*>(&::qd::CommandBoundary<&f>::call)
