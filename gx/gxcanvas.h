// gxCanvas: a CPU pixel buffer that programs draw into (the display's buffers, image
// frames). Coordinates of the drawing operations take the canvas origin and are clipped
// to its viewport; the Fast operations use raw coordinates. Every change counts on the
// change counter, which drives repaint and the collision bitmask.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pixelformat.h"

class gxFont;

struct gxRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
  gxRect intersect(const gxRect& o) const;
};

// The pixels. A window's front and back canvases share one surface.
struct gxSurface {
  gxSurface(int w, int h, const PixelFormat& f);
  int width, height, pitch;
  PixelFormat format;
  std::vector<uint8_t> pixels;
  uint8_t* at(int x, int y) { return pixels.data() + size_t(y) * pitch + size_t(x) * format.bytesPerPixel(); }
  const uint8_t* at(int x, int y) const {
    return pixels.data() + size_t(y) * pitch + size_t(x) * format.bytesPerPixel();
  }
};

class gxCanvas {
 public:
  // Canvas flags the display understands (texture flags belong to the 3D layer).
  static constexpr int kSystemMemory = 0x20000;
  static constexpr int kARGB = 0x40000;
  // Largest canvas: sides up to 16384 pixels and 2^26 pixels in all.
  static bool sizeAllowed(int64_t width, int64_t height);

  gxCanvas(std::shared_ptr<gxSurface> surface, int flags, gxFont* font);
  ~gxCanvas();

  int width() const { return surface_->width; }
  int height() const { return surface_->height; }
  int flags() const { return flags_; }
  const PixelFormat& format() const { return surface_->format; }
  gxSurface& surface() { return *surface_; }
  const gxSurface& surface() const { return *surface_; }
  std::shared_ptr<gxSurface>& surfaceRef() { return surface_; }

  void setOrigin(int x, int y) { originX_ = x, originY_ = y; }
  int originX() const { return originX_; }
  int originY() const { return originY_; }
  void setViewport(int x, int y, int w, int h);
  const gxRect& viewport() const { return viewport_; }
  void setHandle(int x, int y) { handleX_ = x, handleY_ = y; }
  int handleX() const { return handleX_; }
  int handleY() const { return handleY_; }
  void setFont(gxFont* font) { font_ = font; }
  gxFont* font() const { return font_; }

  void setColor(uint32_t argb);
  void setClsColor(uint32_t argb);
  void setMask(uint32_t argb);
  // Colours as the surface holds them, read back as ARGB.
  uint32_t color() const { return format().toARGB(colorPixel_); }
  uint32_t clsColor() const { return format().toARGB(clsPixel_); }
  uint32_t mask() const { return format().toARGB(maskPixel_); }
  uint32_t maskPixel() const { return maskPixel_; }

  // Drawing (origin added, clipped to the viewport).
  void cls();
  void plot(int x, int y);
  void line(int x1, int y1, int x2, int y2);
  void rect(int x, int y, int w, int h, bool solid);
  void oval(int x, int y, int w, int h, bool solid);
  void text(int x, int y, const std::string& text);
  // Copies w x h pixels of src at (sx, sy) to (x, y): adds this canvas's origin and
  // subtracts the source's handle. Not solid: pixels equal to the source mask are skipped.
  void blit(int x, int y, const gxCanvas& src, int sx, int sy, int w, int h, bool solid);
  // Fills a rectangle in surface coordinates, clipped to the viewport.
  void fill(gxRect r, uint32_t pixel);

  uint32_t getPixel(int x, int y);
  void setPixel(int x, int y, uint32_t argb);
  // Raw coordinates; outside the surface a read gives 0 and a write does nothing.
  uint32_t getPixelFast(int x, int y) const;
  void setPixelFast(int x, int y, uint32_t argb);
  void copyPixel(int x, int y, gxCanvas& src, int sx, int sy);
  void copyPixelFast(int x, int y, const gxCanvas& src, int sx, int sy);

  // Nested locks; the last unlock refreshes the collision bitmask when pixels changed.
  void lock();
  void unlock();
  uint32_t changes() const { return changes_; }
  void setChanges(uint32_t n) { changes_ = n; }
  // Records a change of the pixels in r (surface coordinates).
  void changed(const gxRect& r);
  // The surface was replaced (a full-screen flip): the bitmask is rebuilt on next need.
  void surfaceReplaced() { bitmask_.clear(); }

  // Pixel-exact collision on the bitmasks (positions are where the canvases are drawn).
  bool collide(int x1, int y1, gxCanvas& other, int x2, int y2, bool solid);
  bool rectCollide(int x, int y, int rx, int ry, int rw, int rh, bool solid);

 private:
  void ensureBitmask();
  void refreshBitmask(const gxRect& r);
  void span(int y, int x0, int x1);  // one row x0..x1 (exclusive), viewport-clipped fill

  std::shared_ptr<gxSurface> surface_;
  int flags_;
  gxFont* font_;
  uint32_t changes_ = 0, lockChanges_ = 0;
  int lockCount_ = 0;
  std::vector<uint32_t> bitmask_;
  int bitmaskPitch_;  // words per row
  gxRect viewport_;
  int originX_ = 0, originY_ = 0, handleX_ = 0, handleY_ = 0;
  uint32_t maskPixel_ = 0, colorPixel_ = 0, clsPixel_ = 0;
};
