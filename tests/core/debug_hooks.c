// The debugger hooks pass their arguments straight to the host's debugger.
// host: qdrun-trace
// expect-stdout: after the hooks
// expect-stderr: [enter 7 8 9]
// expect-stderr: [statement 3 4]
// expect-stderr: [leave]
#include "tests/support/module.h"

void __MAIN(void) {
  __qdDebugEnter(7, 8, 9);
  CHECK(__qdDebugStmt(3, 4) != 0);
  __qdDebugLeave();
  LOG("after the hooks");
}
