// A program that logs, reports its counters and returns: linking by link name.
// expect-stdout: hello from the module
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
// expect-stderr: Program has ended
#include "tests/support/module.h"

void __MAIN(void) {
  LOG("hello from the module");
  _fruntimestats();
}
