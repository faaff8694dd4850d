// End ends the program silently: no notice, exit status 0.
// expect-stdout: before End
// reject-stderr: Program has ended
#include "tests/support/module.h"

void __MAIN(void) {
  LOG("before End");
  _fend();
  LOG("after End");
}
