// gxCanvas: state, pixel access, locking and the drawing primitives.
#include "gxcanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gxfont.h"

namespace {

// Program coordinates are 32-bit; sums are formed in 64 bits and kept well inside the
// int range so that no clipping arithmetic can overflow.
constexpr int64_t kCoordLimit = int64_t(1) << 30;
// E.g. a 64-bit sum of 2^31 - 1 and an origin of 100 clamps to 2^30.
int clampCoord(int64_t v) { return int(std::clamp(v, -kCoordLimit, kCoordLimit)); }

gxRect rectFrom(int64_t x, int64_t y, int64_t w, int64_t h) {
  return {clampCoord(x), clampCoord(y), clampCoord(x + w), clampCoord(y + h)};
}

// Half-open: right and bottom are outside.
bool inside(const gxRect& r, int64_t x, int64_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

// The result can be inverted when the rectangles do not overlap; callers test empty() before using
// it.
gxRect gxRect::intersect(const gxRect& o) const {
  return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
}

// Rows are packed with no padding, so pitch is width times bytes per pixel.
gxSurface::gxSurface(int w, int h, const PixelFormat& f)
    : width(w), height(h), pitch(w * f.bytesPerPixel()), format(f), pixels(size_t(pitch) * h) {}

bool gxCanvas::sizeAllowed(int64_t width, int64_t height) {
  // Each side must be 1 to 16384, and the area at most 2^26 pixels. 8192x8192 passes, while
  // 16384x16384 (2^28) fails.
  return width > 0 && height > 0 && width <= 16384 && height <= 16384 && width * height <= (int64_t(1) << 26);
}

gxCanvas::gxCanvas(std::shared_ptr<gxSurface> surface, int flags, gxFont* font)
    : surface_(std::move(surface)), flags_(flags), font_(font) {
  // One bit per pixel packed into 32-bit words, plus one spare word per row. Width 100 gives 4 + 1
  // = 5.
  bitmaskPitch_ = (surface_->width + 31) / 32 + 1;
  viewport_ = {0, 0, surface_->width, surface_->height};
  colorPixel_ = format().fromARGB(0xFFFFFFFF);
  clsPixel_ = format().fromARGB(0xFF000000);
}

gxCanvas::~gxCanvas() = default;

void gxCanvas::setViewport(int x, int y, int w, int h) {
  viewport_ = rectFrom(x, y, w, h).intersect({0, 0, width(), height()});
  // A viewport that misses the canvas becomes the zero rectangle.
  if (viewport_.empty()) viewport_ = {};
}

// Drawing colours are forced opaque; the mask keeps the alpha it is given.
void gxCanvas::setColor(uint32_t argb) { colorPixel_ = format().fromARGB(argb | 0xFF000000); }
void gxCanvas::setClsColor(uint32_t argb) { clsPixel_ = format().fromARGB(argb | 0xFF000000); }
void gxCanvas::setMask(uint32_t argb) { maskPixel_ = format().fromARGB(argb); }

void gxCanvas::lock() {
  // Locks nest. Only the outermost lock records changes_, and the outermost unlock refreshes the
  // whole bitmask once, if a bitmask exists and anything changed in between.
  if (lockCount_++ == 0) lockChanges_ = changes_;
}

void gxCanvas::unlock() {
  if (lockCount_ == 0) return;
  if (--lockCount_ == 0 && !bitmask_.empty() && changes_ != lockChanges_) refreshBitmask({0, 0, width(), height()});
}

void gxCanvas::changed(const gxRect& r) {
  ++changes_;
  if (!bitmask_.empty()) refreshBitmask(r);
}

// Works in device coordinates without the origin; callers add it. 3-byte pixels are written one at
// a time, while 2- and 4-byte pixels are filled as whole words.
void gxCanvas::fill(gxRect r, uint32_t pixel) {
  r = r.intersect(viewport_);
  if (r.empty()) return;
  gxSurface& s = *surface_;
  int bpp = s.format.bytesPerPixel();
  int n = r.right - r.left;
  for (int y = r.top; y < r.bottom; ++y) {
    uint8_t* row = s.at(r.left, y);
    if (bpp == 4) {
      std::fill_n(reinterpret_cast<uint32_t*>(row), n, pixel);
    } else if (bpp == 2) {
      std::fill_n(reinterpret_cast<uint16_t*>(row), n, uint16_t(pixel));
    } else {
      for (int i = 0; i < n; ++i) s.format.writeRaw(row + i * 3, pixel);
    }
  }
  changed(r);
}

// Clears the viewport without regard to the origin.
void gxCanvas::cls() { fill(viewport_, clsPixel_); }

void gxCanvas::plot(int x, int y) {
  int64_t px = int64_t(x) + originX_, py = int64_t(y) + originY_;
  if (!inside(viewport_, px, py)) return;
  format().writeRaw(surface_->at(int(px), int(py)), colorPixel_);
  changed({int(px), int(py), int(px) + 1, int(py) + 1});
}

void gxCanvas::line(int x1, int y1, int x2, int y2) {
  const gxRect& v = viewport_;
  if (v.empty()) return;
  int64_t ax = int64_t(x1) + originX_, ay = int64_t(y1) + originY_;
  int64_t bx = int64_t(x2) + originX_, by = int64_t(y2) + originY_;
  // Bit 1 is below, 2 above, 4 right and 8 left of the inclusive box, whose far edges are right -
  // 1 and bottom - 1.
  auto outcode = [&](int64_t x, int64_t y) {
    return (y > v.bottom - 1 ? 1 : 0) | (y < v.top ? 2 : 0) | (x > v.right - 1 ? 4 : 0) | (x < v.left ? 8 : 0);
  };
  // Cohen-Sutherland against the inclusive box, moving an outside end to the edge of
  // its lowest outcode bit with integer arithmetic.
  for (;;) {
    int c1 = outcode(ax, ay), c2 = outcode(bx, by);
    if (!c1 && !c2) break;
    // Both ends on the same outside side means the segment misses the box.
    if (c1 & c2) return;
    bool first = c1 != 0;
    int code = first ? c1 : c2;
    int64_t& x = first ? ax : bx;
    int64_t& y = first ? ay : by;
    int64_t dx = bx - ax, dy = by - ay;
    if (code & 1) {
      // The division truncates toward zero. dy cannot be 0 here, since one end is past a
      // horizontal edge and the other is not.
      x += (v.bottom - 1 - y) * dx / dy, y = v.bottom - 1;
    } else if (code & 2) {
      x += (v.top - y) * dx / dy, y = v.top;
    } else if (code & 4) {
      y += (v.right - 1 - x) * dy / dx, x = v.right - 1;
    } else {
      y += (v.left - x) * dy / dx, x = v.left;
    }
  }
  // The lock stops per-pixel bitmask refreshes. changes_ is raised by the pixel count, and unlock
  // then refreshes once.
  lock();
  gxSurface& s = *surface_;
  int64_t dx = bx - ax, dy = by - ay;
  // Bresenham. E.g. (0,0) to (4,2) gives M=4, m=2 and err starting at -4, and plots (0,0), (1,1),
  // (2,1), (3,2), (4,2).
  int64_t M = std::max(std::llabs(dx), std::llabs(dy)), m = std::min(std::llabs(dx), std::llabs(dy));
  bool xMajor = std::llabs(dx) >= std::llabs(dy);
  int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1, minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  int64_t x = ax, y = ay, err = -M;
  for (int64_t i = 0; i <= M; ++i) {
    // Clipped ends are rounded, so the pixels are still tested against the viewport.
    if (inside(v, x, y)) s.format.writeRaw(s.at(int(x), int(y)), colorPixel_);
    (xMajor ? x : y) += majorStep;
    err += 2 * m;
    if (err >= 0) {
      (xMajor ? y : x) += minorStep;
      err -= 2 * M;
    }
  }
  changes_ += uint32_t(M + 1);
  unlock();
}

// The outline is four one-pixel-wide fills that overlap at the corners; fill clips each one to the
// viewport.
void gxCanvas::rect(int x, int y, int w, int h, bool solid) {
  gxRect r = rectFrom(int64_t(x) + originX_, int64_t(y) + originY_, w, h);
  if (r.intersect(viewport_).empty()) return;
  if (solid) return fill(r, colorPixel_);
  fill({r.left, r.top, r.right, r.top + 1}, colorPixel_);
  fill({r.left, r.top, r.left + 1, r.bottom}, colorPixel_);
  fill({r.right - 1, r.top, r.right, r.bottom}, colorPixel_);
  fill({r.left, r.bottom - 1, r.right, r.bottom}, colorPixel_);
}

// Device coordinates; x1 is exclusive.
void gxCanvas::span(int y, int x0, int x1) { fill({x0, y, x1, y + 1}, colorPixel_); }

void gxCanvas::oval(int x, int y, int w, int h, bool solid) {
  gxRect box = rectFrom(int64_t(x) + originX_, int64_t(y) + originY_, w, h);
  gxRect clip = box.intersect(viewport_);
  if (clip.empty()) return;
  // R is half the height and k stretches it to half the width; a zero w or h has already returned
  // as empty. E.g. a 10x10 box at (0,0) gives cx 5.5 and cy 4.5, and row 0 gives the span 3 to 7,
  // covering pixels 3 to 6.
  const float R = float(h) * 0.5f, k = float(w) / float(h);
  const float cx = float(w) * 0.5f + float(box.left) + 0.5f, cy = float(box.top) + R - 0.5f;
  auto halfWidth = [&](float t) { return std::sqrt(std::max(0.0f, R * R - t * t)) * k; };
  // Span ends as floats are clamped before conversion; the fill clips them anyway.
  auto floorInt = [](float v) { return int(std::clamp(std::floor(v), -1e9f, 1e9f)); };
  if (solid) {
    for (int i = clip.top; i < clip.bottom; ++i) {
      float s = halfWidth(float(i) - cy);
      span(i, floorInt(cx - s), floorInt(cx + s));
    }
    return;
  }
  // The top half runs down to the middle row m and the bottom half up to it. Each row's left run
  // reaches back to the previous row's left end, at least one pixel, so steep sides have no gaps.
  const int m = floorInt(cy), c0 = int(cx);
  auto runs = [&](int row, float t, int& prevL, int& prevR) {
    float s = halfWidth(t);
    int L = floorInt(cx - s), E = floorInt(cx + s);
    span(row, L, std::max(prevL, L + 1));
    span(row, std::min(prevR, E - 1), E);
    prevL = L, prevR = E;
  };
  int prevL = c0, prevR = c0;
  int i = clip.top;
  float t = float(i) - cy;
  // When the top is clipped, the loop starts one row above the clip, so prevL and prevR come from
  // a real row; fill clips away that row's own spans.
  if (clip.top > box.top) --i, t -= 1.0f;
  for (; i <= m; ++i, t += 1.0f) runs(i, t, prevL, prevR);
  // The bottom half starts again from the centre column.
  prevL = prevR = c0;
  int j = clip.bottom - 1;
  t = float(j) - cy;
  if (clip.bottom < box.bottom) ++j, t += 1.0f;
  for (; j > m; --j, t -= 1.0f) runs(j, t, prevL, prevR);
}

void gxCanvas::text(int x, int y, const std::string& text) {
  // Without a font nothing is drawn.
  if (font_) font_->draw(*this, x, y, text, colorPixel_);
}

uint32_t gxCanvas::getPixel(int x, int y) {
  int64_t px = int64_t(x) + originX_, py = int64_t(y) + originY_;
  // Outside the viewport, mask() is returned instead of a read.
  if (!inside(viewport_, px, py)) return mask();
  return format().readARGB(surface_->at(int(px), int(py)));
}

void gxCanvas::setPixel(int x, int y, uint32_t argb) {
  int64_t px = int64_t(x) + originX_, py = int64_t(y) + originY_;
  if (!inside(viewport_, px, py)) return;
  format().writeARGB(surface_->at(int(px), int(py)), argb);
  changed({int(px), int(py), int(px) + 1, int(py) + 1});
}

uint32_t gxCanvas::getPixelFast(int x, int y) const {
  // The fast calls ignore origin and viewport and check only the canvas bounds. The unsigned casts
  // turn negative coordinates into huge values, so one comparison per axis suffices.
  if (unsigned(x) >= unsigned(width()) || unsigned(y) >= unsigned(height())) return 0;
  return format().readARGB(surface_->at(x, y));
}

void gxCanvas::setPixelFast(int x, int y, uint32_t argb) {
  if (unsigned(x) >= unsigned(width()) || unsigned(y) >= unsigned(height())) return;
  format().writeARGB(surface_->at(x, y), argb);
  // Only the counter changes here; the bitmask is refreshed by the outermost unlock if one is
  // pending.
  ++changes_;
}

void gxCanvas::copyPixelFast(int x, int y, const gxCanvas& src, int sx, int sy) {
  if (unsigned(x) >= unsigned(width()) || unsigned(y) >= unsigned(height())) return;
  if (unsigned(sx) >= unsigned(src.width()) || unsigned(sy) >= unsigned(src.height())) return;
  const uint8_t* from = src.surface_->at(sx, sy);
  // Raw copy between formats of one depth; other pairs are converted, since a raw copy
  // of the destination's size would read past a narrower source pixel.
  if (src.format().depth() == format().depth())
    format().writeRaw(surface_->at(x, y), src.format().readRaw(from));
  else
    format().writeARGB(surface_->at(x, y), src.format().readARGB(from));
}

// Each canvas applies its own origin and viewport before the unchecked copy.
void gxCanvas::copyPixel(int x, int y, gxCanvas& src, int sx, int sy) {
  int64_t dx = int64_t(x) + originX_, dy = int64_t(y) + originY_;
  int64_t px = int64_t(sx) + src.originX_, py = int64_t(sy) + src.originY_;
  if (!inside(viewport_, dx, dy) || !inside(src.viewport_, px, py)) return;
  copyPixelFast(int(dx), int(dy), src, int(px), int(py));
}
