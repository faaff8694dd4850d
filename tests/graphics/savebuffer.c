// SaveBuffer writes a 24-bit BMP whose rows are padded to 4 bytes with zeros, bottom row
// first, pixels as blue, green, red.
// expect-stdout: saved 1
// expect-stdout: size 78
// expect-stdout: row 0: 30 20 10 0 0 0 0 0 0 0 0 0
// expect-stdout: row 1: 3 2 1 6 5 4 9 8 7 0 0 0
// expect-stdout: cannot create 0
#include "tests/support/module.h"

void __MAIN(void) {
  int image = _fcreateimage(3, 2, 1);
  int buffer = _fimagebuffer(image, 0);
  _fwritepixel(0, 0, 0xFF010203, buffer);
  _fwritepixel(1, 0, 0xFF040506, buffer);
  _fwritepixel(2, 0, 0xFF070809, buffer);
  _fwritepixel(0, 1, 0xFF0A141E, buffer);
  _fdebuglog(__qdStrConcat(__qdStrConst("saved "), __qdStrFromInt(_fsavebuffer(buffer, __qdStrConst("savebuffer.bmp")))));
  _fdebuglog(__qdStrConcat(__qdStrConst("size "), __qdStrFromInt(_ffilesize(__qdStrConst("savebuffer.bmp")))));
  int file = _freadfile(__qdStrConst("savebuffer.bmp"));
  _fseekfile(file, 54);
  for (int row = 0; row < 2; ++row) {
    qdStr* line = __qdStrConcat(__qdStrConcat(__qdStrConst("row "), __qdStrFromInt(row)), __qdStrConst(":"));
    for (int i = 0; i < 12; ++i) line = __qdStrConcat(__qdStrConcat(line, __qdStrConst(" ")), __qdStrFromInt(_freadbyte(file)));
    _fdebuglog(line);
  }
  _fclosefile(file);
  _fdeletefile(__qdStrConst("savebuffer.bmp"));
  _fdebuglog(__qdStrConcat(__qdStrConst("cannot create "),
                           __qdStrFromInt(_fsavebuffer(buffer, __qdStrConst("no/such/folder/x.bmp")))));
}
