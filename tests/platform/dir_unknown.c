// NextFile of a closed listing raises "Directory does not exist"; CloseDir of one does
// nothing.
// expect-exit: 1
// expect-stderr: Directory does not exist
// reject-stderr: reached
#include "platform_test.h"

void __MAIN(void) {
  int dir = _freaddir(S("."));
  CHECK(dir != 0);
  _fclosedir(dir);
  _fclosedir(dir);
  _fclosedir(987654);
  _fnextfile(dir);
  FAIL("reached");
}
