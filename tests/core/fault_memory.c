// A write through a wild pointer becomes "Memory access violation".
// expect-exit: 1
// expect-stderr: Memory access violation
#include "tests/support/module.h"

void __MAIN(void) {
  *(volatile int*)16 = 1;
  LOG("after the fault");
}
