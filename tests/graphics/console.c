/* The console and text: black text is drawn as 0x000010, Print on the last line scrolls
   the front buffer up by exactly the overflow and clears the freed rows, Locate clamps. */
// expect-stdout: near-black ok
// expect-stdout: scroll ok
#include "tests/support/module.h"

void __MAIN(void) {
  _fgraphics(200, 100, 0, 2);
  _fsetbuffer(_ffrontbuffer());
  _fclscolor(0, 0, 200);
  _fcls();
  _fcolor(0, 0, 0);
  int bold = _floadfont(__qdStrConst("Arial"), 24, 1, 0, 0);
  _fsetfont(bold);
  _ftext(0, 0, __qdStrConst("MMMM"), 0, 0);
  int nearBlack = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x)
      if ((_freadpixel(x, y, 0) & 0xFFFFFF) == 0x000010) ++nearBlack;
  CHECK(nearBlack > 10);
  _ffreefont(bold);
  LOG("near-black ok");

  CHECK(_ffontheight() == 12);
  _fwritepixel(150, 50, 0xFFFF0000, 0);
  _flocate(-5, 10000);
  _fcolor(255, 255, 255);
  _fprint(__qdStrConst("x"));
  CHECK((_freadpixel(150, 38, 0) & 0xFFFFFF) == 0xFF0000);
  CHECK((_freadpixel(150, 50, 0) & 0xFFFFFF) == 0x0000C8);
  CHECK((_freadpixel(150, 95, 0) & 0xFFFFFF) == 0x0000C8);
  /* The cursor sits below the printed line, which is again past the end: the next Print scrolls once more. */
  _fprint(__qdStrConst("y"));
  CHECK((_freadpixel(150, 26, 0) & 0xFFFFFF) == 0xFF0000);
  LOG("scroll ok");
}
