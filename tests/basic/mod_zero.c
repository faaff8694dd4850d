// The remainder internal refuses a zero divisor with the processor's own message.
// expect-exit: 1
// expect-stdout: -1 1
// expect-stderr: Integer divide by zero
// reject-stderr: after the error
#include "tests/support/module.h"

volatile int zero = 0;

void __MAIN(void) {
  LOG_STR(__qdStrConcat(__qdStrConcat(__qdStrFromInt(__qdMod(-7, 3)), __qdStrConst(" ")),
                        __qdStrFromInt(__qdMod(7, -3))));
  __qdMod(1, zero);
  LOG("after the error");
}
