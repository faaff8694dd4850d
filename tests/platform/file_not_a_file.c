// FilePos of a handle that is no file stream raises "File does not exist" (handles are
// looked up with their kind, so a handle of another kind is no file). Here the handle is a bank's.
// host: launcher
// env: SDL_VIDEODRIVER=offscreen
// expect-stderr: File does not exist
// reject-stderr: reached
#include "platform_test.h"

void __MAIN(void) {
  _ffilepos(_fcreatebank(16));
  FAIL("reached");
}
