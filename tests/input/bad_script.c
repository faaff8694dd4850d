// A malformed input script stops the program before it starts, naming the line.
// env: SDL_VIDEODRIVER=offscreen
// env: QUENDEL_INPUT=@SOURCE_DIR@/bad_script.input
// expect-stderr: line 2: not an input event: 0 key sideways 30
// expect-stderr: Startup Error: input_create failed
// reject-stderr: Program has ended
#include "tests/support/module.h"

void __MAIN(void) { LOG("ran"); }
