/* A zero-size image request is refused with a clear error. */
// expect-exit: 1
// expect-stderr: Image size out of range
#include "tests/support/module.h"

void __MAIN(void) { _fcreateimage(0, 10, 1); }
