// Console line input edits with Backspace, Home, End, Left and Delete, Escape clears
// the line, and Enter ends it.
// env: SDL_VIDEODRIVER=offscreen
// env: QUENDEL_INPUT=@SOURCE_DIR@/line_input.input
// expect-stdout: [ohey]
// expect-stdout: [z]
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "tests/support/module.h"

qdStr* _finput(qdStr* prompt);

static void logBracketed(qdStr* s) {
  _fdebuglog(__qdStrConcat(__qdStrConcat(__qdStrConst("["), s), __qdStrConst("]")));
}

void __MAIN(void) {
  logBracketed(_finput(__qdStrConst("first? ")));
  logBracketed(_finput(__qdStrConst("second? ")));
  _fruntimestats();
}
