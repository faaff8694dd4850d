// Runtime modules are created in their fixed order and destroyed in reverse order
// (modules between these may come and go).
// env: QUENDEL_TRACE_MODULES=1
// expect-sequence: create basic
// expect-sequence: create math
// expect-sequence: create string
// expect-sequence: create stream
// expect-sequence: create sockets
// expect-sequence: create filesystem
// expect-sequence: create bank
// expect-sequence: create graphics
// expect-sequence: create input
// expect-sequence: create audio
// expect-sequence: create quendel3d
// expect-sequence: create userlibs
// expect-sequence: main
// expect-sequence: destroy userlibs
// expect-sequence: destroy quendel3d
// expect-sequence: destroy audio
// expect-sequence: destroy input
// expect-sequence: destroy graphics
// expect-sequence: destroy bank
// expect-sequence: destroy filesystem
// expect-sequence: destroy sockets
// expect-sequence: destroy stream
// expect-sequence: destroy string
// expect-sequence: destroy math
// expect-sequence: destroy basic
#include "tests/support/module.h"

void __MAIN(void) { LOG("main"); }
