// CreateTimer with 0 hertz divides by zero.
// expect-exit: 1
// expect-stderr: Integer divide by zero
#include "tests/support/module.h"

void __MAIN(void) { _fcreatetimer(0); }
