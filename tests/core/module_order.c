// Runtime modules are created in order and destroyed in reverse order.
// env: QUENDEL_TRACE_MODULES=1
// expect-stdout: create basic
// expect-stdout: create math
// expect-stdout: create string
// expect-stdout: create graphics
// expect-stdout: main
// expect-stdout: destroy graphics
// expect-stdout: destroy string
// expect-stdout: destroy math
// expect-stdout: destroy basic
#include "tests/support/module.h"

void __MAIN(void) { LOG("main"); }
