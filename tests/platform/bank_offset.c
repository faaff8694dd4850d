// PokeByte into a bank of size 0 raises "Offset out of range", outside debug mode too.
// host: launcher
// env: SDL_VIDEODRIVER=offscreen
// expect-stderr: Offset out of range
// reject-stderr: reached
#include "platform_test.h"

void __MAIN(void) {
  _fpokebyte(_fcreatebank(0), 0, 1);
  FAIL("reached");
}
