// Unbounded recursion runs into the stack guard: "Stack overflow!".
// expect-exit: 1
// expect-stderr: Stack overflow!
// reject-stderr: Memory access violation
#include "tests/support/module.h"

volatile int depth;

static int recurse(int n) {
  volatile char frame[256];
  frame[0] = (char)n;
  depth = n;
  return recurse(n + 1) + frame[0];
}

void __MAIN(void) { recurse(0); }
