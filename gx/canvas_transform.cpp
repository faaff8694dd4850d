// The image transform: a canvas mapped through a 2x2 matrix about its handle, sampled
// back through the inverse, with or without bilinear filtering.
#include <algorithm>
#include <cmath>

#include "gxgraphics.h"

gxCanvas* gxGraphics::transformCanvas(gxCanvas& src, float a, float b, float c, float d, bool filter) {
  // Single precision throughout: the edge rounding of the corners decides sizes (a 90
  // degree turn of a 10 x 20 frame is 20 x 11, because cos 90 is not quite 0).
  const float hx = float(src.handleX()), hy = float(src.handleY());
  const float w = float(src.width()), h = float(src.height());
  const float corners[4][2] = {{-hx, -hy}, {w - hx, -hy}, {w - hx, h - hy}, {-hx, h - hy}};
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const auto& p : corners) {
    float x = a * p[0] + c * p[1], y = b * p[0] + d * p[1];
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  minX = std::floor(minX), minY = std::floor(minY), maxX = std::ceil(maxX), maxY = std::ceil(maxY);
  // A singular or enormous matrix gives no canvas (the caller reports it).
  if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return nullptr;
  if (maxX - minX > 16384.0f || maxY - minY > 16384.0f) return nullptr;
  const int x0 = int(minX), y0 = int(minY), cw = int(maxX - minX), ch = int(maxY - minY);
  gxCanvas* out = createCanvas(cw, ch, 0);
  if (!out) return nullptr;
  out->setHandle(-x0, -y0);
  out->setMask(src.mask());
  const float det = a * d - c * b;
  auto sample = [&](float v) { return int(std::clamp(std::floor(v), -1e9f, 1e9f)); };
  for (int j = 0; j < ch; ++j) {
    for (int i = 0; i < cw; ++i) {
      float X = float(x0 + i) + 0.5f, Y = float(y0 + j) + 0.5f;
      float sx = (d * X - c * Y) / det + hx, sy = (-b * X + a * Y) / det + hy;
      if (!std::isfinite(sx) || !std::isfinite(sy)) {
        out->setPixel(i, j, src.mask());
        continue;
      }
      if (!filter) {
        out->setPixel(i, j, src.getPixel(sample(sx), sample(sy)));
        continue;
      }
      sx -= 0.5f, sy -= 0.5f;
      int ix = sample(sx), iy = sample(sy);
      float fx = sx - float(ix), fy = sy - float(iy);
      uint32_t p00 = src.getPixel(ix, iy), p10 = src.getPixel(ix + 1, iy);
      uint32_t p01 = src.getPixel(ix, iy + 1), p11 = src.getPixel(ix + 1, iy + 1);
      uint32_t argb = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        auto ch8 = [shift](uint32_t p) { return float(p >> shift & 255); };
        float v = (1 - fx) * (1 - fy) * ch8(p00) + fx * (1 - fy) * ch8(p10) + (1 - fx) * fy * ch8(p01) +
                  fx * fy * ch8(p11) + 0.5f;
        argb |= uint32_t(std::clamp(v, 0.0f, 255.0f)) << shift;
      }
      out->setPixel(i, j, argb);
    }
  }
  return out;
}
