/* Images: frame counts of animation strips, collisions at touching edges and through
   masked pixels, handles, a 90-degree turn, and freeing what is not live. */
// expect-stdout: frames ok
// expect-exit: 1
// expect-stderr: Not enough frames in bitmap
#include "tests/support/module.h"

static int solidImage(int w, int h, int r, int g, int b) {
  int image = _fcreateimage(w, h, 1);
  _fsetbuffer(_fimagebuffer(image, 0));
  _fcolor(r, g, b);
  _frect(0, 0, w, h, 1);
  _fsetbuffer(_fbackbuffer());
  return image;
}

void __MAIN(void) {
  /* A 100 x 64 strip of 32 x 32 cells: 3 across, 2 down, cell n filled with grey n*10+10. */
  int strip = _fcreateimage(100, 64, 1);
  _fsetbuffer(_fimagebuffer(strip, 0));
  for (int n = 0; n < 6; ++n) {
    _fcolor(n * 10 + 10, n * 10 + 10, n * 10 + 10);
    _frect((n % 3) * 32, (n / 3) * 32, 32, 32, 1);
  }
  CHECK(_fsaveimage(strip, __qdStrConst("/tmp/quendel_strip_test.bmp"), 0) == 1);
  _fsetbuffer(_fbackbuffer());
  int anim = _floadanimimage(__qdStrConst("/tmp/quendel_strip_test.bmp"), 32, 32, 0, 6);
  CHECK(anim != 0);
  for (int n = 0; n < 6; ++n) CHECK((_freadpixel(5, 5, _fimagebuffer(anim, n)) & 0xFFFFFF) == (n * 10 + 10) * 0x010101);
  int later = _floadanimimage(__qdStrConst("/tmp/quendel_strip_test.bmp"), 32, 32, 4, 2);
  CHECK((_freadpixel(0, 0, _fimagebuffer(later, 1)) & 0xFF) == 60);
  LOG("frames ok");

  /* Touching edges do not collide; one pixel of overlap does. */
  int a = solidImage(10, 10, 255, 0, 0), b = solidImage(10, 10, 0, 255, 0);
  CHECK(_fimagescollide(a, 0, 0, 0, b, 10, 0, 0) == 0);
  CHECK(_fimagescollide(a, 0, 0, 0, b, 9, 9, 0) == 1);
  CHECK(_fimagesoverlap(a, 0, 0, b, 0, 10) == 0);
  CHECK(_frectsoverlap(0, 0, 10, 10, 10, 0, 5, 5) == 0);
  /* Overlap only where one image is mask-coloured: overlap yes, collide no. */
  int hollow = _fcreateimage(40, 40, 1);
  _fsetbuffer(_fimagebuffer(hollow, 0));
  _fcolor(255, 255, 255);
  _frect(0, 0, 40, 40, 0);
  _fsetbuffer(_fbackbuffer());
  CHECK(_fimagesoverlap(hollow, 0, 0, a, 15, 15) == 1);
  CHECK(_fimagescollide(hollow, 0, 0, 0, a, 15, 15, 0) == 0);
  CHECK(_fimagescollide(hollow, 0, 0, 0, a, 35, 35, 0) == 1);
  /* A rectangle inside one 32-pixel word tests only its own pixels. */
  CHECK(_fimagerectcollide(hollow, 0, 0, 0, 2, 2, 5, 5) == 0);
  CHECK(_fimagerectcollide(hollow, 0, 0, 0, 0, 2, 1, 1) == 1);
  CHECK(_fimagerectoverlap(hollow, 0, 0, 2, 2, 5, 5) == 1);
  /* A handle moves the image where it collides exactly as where it is drawn. */
  _fmidhandle(a);
  CHECK(_fimagexhandle(a) == 5);
  CHECK(_fimagescollide(a, 15, 5, 0, b, 10, 0, 0) == 1);
  CHECK(_fimagescollide(a, 25, 5, 0, b, 10, 0, 0) == 0);

  /* A 90-degree turn of 10 x 20 with handle (0, 0): 20 x 11, handle (20, 1). */
  int tall = _fcreateimage(10, 20, 1);
  _frotateimage(tall, 90);
  CHECK(_fimagewidth(tall) == 20 && _fimageheight(tall) == 11);
  CHECK(_fimagexhandle(tall) == 20 && _fimageyhandle(tall) == 1);

  /* Frames: none, and out of range. Freeing a dead handle does nothing. */
  int empty = _fcreateimage(16, 16, 0);
  CHECK(empty != 0);
  _ffreeimage(a);
  _ffreeimage(a);
  _ffreeimage(12345678);
  _floadanimimage(__qdStrConst("/tmp/quendel_strip_test.bmp"), 32, 32, 0, 7);
}
