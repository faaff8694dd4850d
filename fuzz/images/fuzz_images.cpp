// libFuzzer target over image loading: FreeImage decoding, our ARGB conversion, canvas
// filling and the collision bitmask built from the result.
#include <cstddef>
#include <cstdint>

#include "gx/canvas_files.h"
#include "gx/gxcanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gxDecodedImage image;
  if (!gxDecodeImageBytes(data, size, -1, image)) return 0;
  auto surface = std::make_shared<gxSurface>(image.width, image.height, PixelFormat::rgb565());
  gxCanvas canvas(surface, 0, nullptr);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) canvas.setPixelFast(x, y, image.pixels[size_t(y) * image.width + x]);
  canvas.rectCollide(0, 0, 0, 0, image.width, image.height, false);
  return 0;
}
