/* Sample: primitives, a masked and rotated image, text in three fonts, shown for a few
   seconds. Run headless with QUENDEL_CAPTURE=DIR QUENDEL_CLOCK=fixed:20 for a screenshot. */
#include "tests/support/module.h"

void __MAIN(void) {
  _fgraphics(320, 240, 0, 2);
  _fsetbuffer(_fbackbuffer());
  _fclscolor(30, 40, 70);
  _fcls();
  _fcolor(250, 200, 60);
  _frect(10, 10, 60, 40, 1);
  _fcolor(90, 220, 120);
  _frect(80, 10, 60, 40, 0);
  _foval(150, 10, 60, 40, 1);
  _fcolor(230, 90, 90);
  _foval(220, 10, 80, 40, 0);
  for (int i = 0; i < 12; ++i) {
    _fcolor(100 + i * 12, 120, 255 - i * 12);
    _fline(10 + i * 10, 60, 130 - i * 10, 110);
  }
  /* An image: a ring on the mask colour, drawn plain, rotated and tiled in a strip. */
  int ring = _fcreateimage(32, 32, 1);
  _fsetbuffer(_fimagebuffer(ring, 0));
  _fcolor(255, 255, 255);
  _foval(0, 0, 32, 32, 1);
  _fcolor(255, 0, 255);
  _foval(8, 8, 16, 16, 1);
  _fcolor(0, 0, 0);
  _frect(14, 0, 4, 32, 1);
  _fsetbuffer(_fbackbuffer());
  _fdrawimage(ring, 150, 64, 0);
  int turned = _fcopyimage(ring);
  _fmidhandle(turned);
  _frotateimage(turned, 45);
  _fdrawimage(turned, 220, 80, 0);
  _fviewport(0, 120, 320, 36);
  _ftileimage(ring, 5, 0, 0);
  _fviewport(0, 0, 320, 240);
  int sans = _floadfont(__qdStrConst("Arial"), 20, 1, 0, 0);
  int mono = _floadfont(__qdStrConst("Courier"), 16, 0, 0, 0);
  int comic = _floadfont(__qdStrConst("Comic Sans MS"), 22, 0, 1, 0);
  _fcolor(255, 255, 255);
  _fsetfont(sans);
  _ftext(160, 170, __qdStrConst("Quendel 2D"), 1, 0);
  _fsetfont(mono);
  _fcolor(120, 230, 255);
  _ftext(10, 200, __qdStrConst("Courier: 0123456789"), 0, 0);
  _fsetfont(comic);
  _fcolor(255, 180, 80);
  _ftext(10, 215, __qdStrConst("Comic, italic"), 0, 0);
  _fflip(1);
  _fdelay(3000);
}
