/* Bad input: missing and damaged files load as 0, sizes out of range and dead handles
   are clear runtime errors, a missing font falls back to a default face. */
// expect-stdout: loads ok
// expect-exit: 1
// expect-stderr: Image does not exist
#include "tests/support/module.h"

void __MAIN(void) {
  CHECK(_floadimage(__qdStrConst("/nonexistent/none.png")) == 0);
  CHECK(_floadimage(__qdStrConst("/etc/hostname")) == 0);
  CHECK(_floadbuffer(_fbackbuffer(), __qdStrConst("/etc/passwd")) == 0);
  CHECK(_fsavebuffer(_fbackbuffer(), __qdStrConst("/nonexistent/x.bmp")) == 0);
  int font = _floadfont(__qdStrConst("No Such Font At All"), 20, 0, 0, 0);
  CHECK(font != 0);
  _fsetfont(font);
  CHECK(_ffontheight() == 20);
  CHECK(_fstringwidth(__qdStrConst("abc")) > 0);
  CHECK(_fstringheight(__qdStrConst("")) == _ffontheight());
  LOG("loads ok");
  _fdrawimage(777, 0, 0, 0);
}
