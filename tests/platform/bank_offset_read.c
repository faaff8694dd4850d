// ReadBytes checks the bank's range before it touches the stream: a count running past
// the end raises "Offset out of range" in debug mode as in every mode.
// expect-exit: 1
// expect-stderr: Offset out of range
// reject-stderr: reached
#include "platform_test.h"

void __MAIN(void) {
  int bank = _fcreatebank(10);
  _freadbytes(bank, 424242, 5, 6);
  FAIL("reached");
}
