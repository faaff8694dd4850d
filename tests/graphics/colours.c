/* Colour quantisation and overflow: a 16-bit display keeps 5-6-5 bits and reads the
   low bits back as 0; component values are not masked and run into the next channel.
   A full-screen program pauses when another window takes the focus, so this one runs
   without a display server, where tests running beside it cannot take the focus. */
// env: SDL_VIDEODRIVER=offscreen
// expect-stdout: 248 252 248
// expect-stdout: 0 0 0
// expect-stdout: 255 255 255
// expect-stdout: 1 0 0
// expect-stdout: 0 0 16
#include "tests/support/module.h"

static void logColor(void) {
  LOG_STR(__qdStrConcat(__qdStrConcat(__qdStrFromInt(_fcolorred()), __qdStrConst(" ")),
                        __qdStrConcat(__qdStrConcat(__qdStrFromInt(_fcolorgreen()), __qdStrConst(" ")),
                                      __qdStrFromInt(_fcolorblue()))));
}

void __MAIN(void) {
  /* Full screen, 16 bits. */
  _fgraphics(320, 240, 16, 1);
  CHECK(_fgraphicsdepth() == 16);
  _fcolor(255, 255, 255);
  logColor();
  _fcolor(0, 256, 0); /* 0x010000: red 1 is below the 5-bit step */
  logColor();
  /* A window takes the desktop's depth whatever is asked. */
  _fgraphics(320, 240, 16, 2);
  CHECK(_fgraphicsdepth() == 32);
  CHECK(_fgraphicswidth() == 320 && _fgraphicsheight() == 240);
  _fcolor(255, 255, 255);
  logColor();
  _fcolor(0, 256, 0);
  logColor();
  _fcolor(0, 0, 16);
  logColor();
}
