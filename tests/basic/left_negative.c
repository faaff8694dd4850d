// The count check of Left is made without a debugger too (the launcher runs without one).
// host: launcher
// env: SDL_VIDEODRIVER=offscreen
// expect-exit: 0
// expect-stderr: parameter must be positive
// reject-stderr: Program has ended
#include "tests/support/module.h"

void __MAIN(void) {
  _fleft(__qdStrConst("abc"), -1);
  LOG("after the error");
}
