// Mouse wheel, joystick hat, axis and buttons from a scripted session, and joystick
// ports out of range.
// env: SDL_VIDEODRIVER=offscreen
// env: QUENDEL_INPUT=@SOURCE_DIR@/devices.input
// expect-stdout: wheel 1 1 0
// expect-stdout: joystick 1 90 1 1 1 3 0
// expect-stdout: out of range 0 0 0 0
// expect-stdout: direct input 0 1
#include "tests/support/module.h"

static void logLine(const char* label, const int* values, int count) {
  qdStr* s = __qdStrConst(label);
  for (int i = 0; i < count; ++i) s = __qdStrConcat(__qdStrConcat(s, __qdStrConst(" ")), __qdStrFromInt(values[i]));
  _fdebuglog(s);
}

void __MAIN(void) {
  int wheel[] = {_fmousezspeed(), _fmousez(), _fmousezspeed()};
  logLine("wheel", wheel, 3);
  int joy[] = {_fjoytype(0), _fjoyhat(0), _fjoyxdir(0), _fjoydown(3, 0), _fjoyhit(3, 0), _fgetjoy(0), _fgetjoy(0)};
  logLine("joystick", joy, 7);
  int out[] = {(int)(_fjoyx(5) * 1000), _fwaitjoy(5), _fjoytype(5), _fjoytype(-1)};
  logLine("out of range", out, 4);
  int before = _fdirectinputenabled();
  _fenabledirectinput(1);
  int di[] = {before, _fdirectinputenabled()};
  logLine("direct input", di, 2);
}
