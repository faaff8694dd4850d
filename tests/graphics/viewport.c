/* Viewport and origin clipping, edge cases of lines, and reads outside the viewport. */
// expect-stdout: viewport ok
#include "tests/support/module.h"

static int at(int x, int y) { return _freadpixelfast(x, y, 0) & 0xFFFFFF; }

void __MAIN(void) {
  _fgraphics(100, 100, 0, 2);
  _fsetbuffer(_fbackbuffer());
  _fclscolor(0, 0, 255);
  _fviewport(10, 10, 20, 20);
  _fcls();
  CHECK(at(10, 10) == 0x0000FF && at(29, 29) == 0x0000FF);
  CHECK(at(9, 10) == 0 && at(30, 29) == 0 && at(10, 30) == 0);
  /* Out-of-viewport reads give the mask colour (black, opaque). */
  CHECK(_freadpixel(0, 0, 0) == (int)0xFF000000);
  _fcolor(255, 255, 255);
  _fline(0, 0, 99, 99); /* clipped to the diagonal inside the viewport */
  CHECK(at(10, 10) == 0xFFFFFF && at(29, 29) == 0xFFFFFF && at(30, 30) == 0 && at(9, 9) == 0);
  _forigin(5, 5);
  _fline(7, 3, 7, 3); /* one pixel at the origin-adjusted point */
  CHECK(at(12, 8) == 0);  /* outside the viewport: nothing */
  _fline(15, 15, 15, 15);
  CHECK(at(20, 20) == 0xFFFFFF);
  _forigin(0, 0);
  _fline(50, 0, 50, 99); /* entirely outside */
  CHECK(at(50, 20) == 0);
  /* A viewport wholly outside suppresses drawing until the next Viewport. */
  _fviewport(200, 200, 10, 10);
  _frect(0, 0, 100, 100, 1);
  _foval(0, 0, 100, 100, 1);
  CHECK(at(50, 50) == 0);
  _fviewport(0, 0, 100, 100);
  _frect(40, 40, 4, 3, 0);
  CHECK(at(40, 40) == 0xFFFFFF && at(43, 42) == 0xFFFFFF && at(41, 41) == 0);
  /* A 16-pixel circle is symmetric and fills its box's middle row end to end. */
  _fcls();
  _foval(60, 60, 16, 16, 1);
  CHECK(at(60, 68) == 0xFFFFFF && at(75, 68) == 0xFFFFFF && at(59, 68) == 0x0000FF && at(76, 68) == 0x0000FF);
  CHECK(at(68, 60) == 0xFFFFFF && at(68, 75) == 0xFFFFFF && at(60, 60) == 0x0000FF);
  LOG("viewport ok");
}
