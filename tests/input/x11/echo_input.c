/* Echoes what the keyboard and mouse do, frame by frame, and draws it: a box at the
   mouse, a bar while A is held. Escape ends. Used by the X server and replay tests. */
#include "tests/support/module.h"

static void logLine(const char* label, const int* values, int count) {
  qdStr* s = __qdStrConst(label);
  for (int i = 0; i < count; ++i) s = __qdStrConcat(__qdStrConcat(s, __qdStrConst(" ")), __qdStrFromInt(values[i]));
  _fdebuglog(s);
}

void __MAIN(void) {
  _fapptitle(__qdStrConst("Quendel input test"), __qdStrConst(""));
  _fgraphics(200, 150, 0, 3); /* a scaled window */
  _fsetbuffer(_fbackbuffer());
  int lastX = -1, lastY = -1;
  for (;;) {
    int x = _fmousex(), y = _fmousey();
    if (x != lastX || y != lastY) {
      int v[] = {x, y};
      logLine("mouse", v, 2);
      lastX = x, lastY = y;
    }
    for (int c = _fgetkey(); c; c = _fgetkey()) {
      int v[] = {c};
      logLine("key", v, 1);
    }
    if (_fmousehit(1)) {
      int v[] = {x, y};
      logLine("click", v, 2);
    }
    int wheel = _fmousezspeed();
    if (wheel) {
      int v[] = {wheel};
      logLine("wheel", v, 1);
    }
    if (_fkeyhit(1)) break;
    _fcls();
    _frect(x - 3, y - 3, 7, 7, 1);
    if (_fkeydown(30)) _frect(0, 140, 200, 10, 1);
    _fflip(1);
  }
  LOG("done");
}
