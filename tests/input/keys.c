// Keyboard state from a scripted session: a held key hits once and stays down; 40
// presses count 40 but queue 32; GetKey gives Left as 31 and Shift alone as 0;
// FlushKeys forgets hits and the queue but not what is held.
// env: SDL_VIDEODRIVER=offscreen
// env: QUENDEL_INPUT=@SOURCE_DIR@/keys.input
// expect-stdout: held 1 1 0 1
// expect-stdout: space hits 40
// expect-stdout: queue 97 31 0 32 32
// expect-stdout: queued 32
// expect-stdout: after flush 1 0 0
#include "tests/support/module.h"

static void logLine(const char* label, const int* values, int count) {
  qdStr* s = __qdStrConst(label);
  for (int i = 0; i < count; ++i) s = __qdStrConcat(__qdStrConcat(s, __qdStrConst(" ")), __qdStrFromInt(values[i]));
  _fdebuglog(s);
}

void __MAIN(void) {
  int held[] = {_fkeydown(30), _fkeyhit(30), _fkeyhit(30), _fkeydown(30)};
  logLine("held", held, 4);
  int hits[] = {_fkeyhit(57)};
  logLine("space hits", hits, 1);
  int queue[] = {_fgetkey(), _fgetkey(), _fgetkey(), _fgetkey(), _fgetkey()};
  logLine("queue", queue, 5);
  int n = 5;
  while (_fgetkey()) ++n;
  int queued[] = {n};
  logLine("queued", queued, 1);
  _fflushkeys();
  int flushed[] = {_fkeydown(30), _fkeyhit(30), _fgetkey()};
  logLine("after flush", flushed, 3);
}
