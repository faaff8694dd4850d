// Compares two PNG files pixel by pixel: exit 0 when they have one size and no colour
// channel differs by more than the tolerance; otherwise prints the first difference.
#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: compare_png ACTUAL REFERENCE TOLERANCE\n");
    return 2;
  }
  FIBITMAP* a = FreeImage_Load(FIF_PNG, argv[1], 0);
  FIBITMAP* b = FreeImage_Load(FIF_PNG, argv[2], 0);
  if (!a || !b) {
    std::fprintf(stderr, "cannot read %s\n", a ? argv[2] : argv[1]);
    return 1;
  }
  FIBITMAP* a32 = FreeImage_ConvertTo32Bits(a);
  FIBITMAP* b32 = FreeImage_ConvertTo32Bits(b);
  unsigned w = FreeImage_GetWidth(a32), h = FreeImage_GetHeight(a32);
  if (w != FreeImage_GetWidth(b32) || h != FreeImage_GetHeight(b32)) {
    std::fprintf(stderr, "size %ux%u, reference %ux%u\n", w, h, FreeImage_GetWidth(b32), FreeImage_GetHeight(b32));
    return 1;
  }
  int tolerance = std::atoi(argv[3]);
  for (unsigned y = 0; y < h; ++y) {
    const BYTE* ra = FreeImage_GetScanLine(a32, int(y));
    const BYTE* rb = FreeImage_GetScanLine(b32, int(y));
    for (unsigned x = 0; x < w * 4; ++x)
      if (x % 4 != 3 && std::abs(int(ra[x]) - int(rb[x])) > tolerance) {
        std::fprintf(stderr, "pixel (%u, %u) differs: %d against %d\n", x / 4, h - 1 - y, ra[x], rb[x]);
        return 1;
      }
  }
  return 0;
}
