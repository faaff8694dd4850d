// An integer division by zero in program code.
// expect-exit: 1
// expect-stderr: Integer divide by zero
#include "tests/support/module.h"

volatile int zero = 0;
volatile int result;

void __MAIN(void) {
  result = 7 / zero;
  LOG("after the fault");
}
