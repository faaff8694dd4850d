/* A scale that would need an enormous canvas is refused with a clear error. */
// expect-exit: 1
// expect-stderr: Image size out of range
#include "tests/support/module.h"

void __MAIN(void) {
  int image = _fcreateimage(64, 64, 1);
  _fscaleimage(image, 100000.0f, 100000.0f);
}
