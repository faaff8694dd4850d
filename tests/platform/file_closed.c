// CloseFile of a file stream already closed raises "File does not exist".
// env: TEMP=
// env: TMP=
// expect-exit: 1
// expect-stderr: File does not exist
// reject-stderr: reached
#include "platform_test.h"

void __MAIN(void) {
  int file = _fwritefile(temp_path("closed.txt"));
  CHECK(file != 0);
  _fclosefile(file);
  _fclosefile(file);
  FAIL("reached");
}
