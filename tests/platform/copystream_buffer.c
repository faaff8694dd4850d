// CopyStream with a buffer size of 0 raises "Illegal buffer size" outside debug mode too
// (checked in every mode, not only in debug mode; 0 would copy forever).
// host: launcher
// env: SDL_VIDEODRIVER=offscreen
// env: TEMP=
// env: TMP=
// expect-stderr: Illegal buffer size
// reject-stderr: reached
#include "platform_test.h"

void __MAIN(void) {
  int a = _fwritefile(temp_path("a"));
  int b = _fwritefile(temp_path("b"));
  _fcopystream(a, b, 0);
  FAIL("reached");
}
