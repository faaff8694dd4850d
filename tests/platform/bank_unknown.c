// A freed bank raises "qdBank does not exist" outside debug mode too; FreeBank of it again
// does nothing.
// host: launcher
// env: SDL_VIDEODRIVER=offscreen
// expect-stderr: qdBank does not exist
// reject-stderr: reached
#include "platform_test.h"

void __MAIN(void) {
  int bank = _fcreatebank(8);
  _ffreebank(bank);
  _ffreebank(bank);
  _fpeekint(bank, 0);
  FAIL("reached");
}
