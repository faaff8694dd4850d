// Fault translation. The handler runs on an alternate stack (a stack overflow leaves
// no room on the normal one), picks the message and jumps to the run step, which
// reports it from ordinary code.
#include "faults.h"

#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "run.h"

namespace qd {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr size_t kAltStackSize = 256 * 1024;
// A fault this close to the stack pointer is the stack running into its guard.
constexpr intptr_t kStackGuardReach = 64 * 1024;

struct sigaction previous[kSignalCount];
stack_t previousAltStack;
void* altStackMemory = nullptr;
pid_t handlerThread = 0;
bool installed = false;

const char* classify(int sig, const siginfo_t* info, const ucontext_t* context) {
  switch (sig) {
    case SIGSEGV:
    case SIGBUS: {
      intptr_t sp = static_cast<intptr_t>(context->uc_mcontext.gregs[REG_RSP]);
      intptr_t address = reinterpret_cast<intptr_t>(info->si_addr);
      intptr_t distance = address > sp ? address - sp : sp - address;
      return distance <= kStackGuardReach ? "Stack overflow!" : "Memory access violation";
    }
    case SIGFPE:
      return info->si_code == FPE_INTDIV ? "Integer divide by zero" : "Unknown runtime exception";
    case SIGILL:
      return "Illegal instruction";
    default:
      return "Unknown runtime exception";
  }
}

void onFault(int sig, siginfo_t* info, void* context) {
  if (syscall(SYS_gettid) == handlerThread)
    jumpToRunStep(classify(sig, info, static_cast<ucontext_t*>(context)), true);
  // Not inside a run on the run thread: let the fault take its default course.
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void installFaultHandlers() {
  if (installed) return;
  altStackMemory = std::malloc(kAltStackSize);
  stack_t stack{};
  stack.ss_sp = altStackMemory;
  stack.ss_size = kAltStackSize;
  sigaltstack(&stack, &previousAltStack);

  struct sigaction action{};
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &previous[i]);
  handlerThread = static_cast<pid_t>(syscall(SYS_gettid));
  installed = true;
}

void uninstallFaultHandlers() {
  if (!installed) return;
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &previous[i], nullptr);
  sigaltstack(&previousAltStack, nullptr);
  std::free(altStackMemory);
  altStackMemory = nullptr;
  handlerThread = 0;
  installed = false;
}

}  // namespace qd
