// An unknown stream handle raises "Stream does not exist" outside debug mode too (the
// launcher runs without a debugger): handles are always looked up.
// host: launcher
// env: SDL_VIDEODRIVER=offscreen
// expect-stderr: Stream does not exist
// reject-stderr: reached
#include "platform_test.h"

void __MAIN(void) {
  _freadint(123456);
  FAIL("reached");
}
