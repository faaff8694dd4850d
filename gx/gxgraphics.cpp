// gxGraphics: the display's canvases, fonts and gamma ramps.
#include "gxgraphics.h"

#include <algorithm>
#include <cstring>

#include "canvas_files.h"
#include "clock.h"
#include "core/handles.h"
#include "os/path_resolve.h"

gxGraphics::gxGraphics(int width, int height, const PixelFormat& format, bool fullScreen)
    : format_(format), fullScreen_(fullScreen) {
  // The default font is loaded before the canvases because both buffers take its pointer; load can
  // return null, so they may start with no font.
  defaultFont_.reset(gxFont::load("courier", 12, 0));
  auto surface = std::make_shared<gxSurface>(width, height, format);
  front_ = std::make_unique<gxCanvas>(surface, 0, defaultFont_.get());
  // In a window both buffers are one surface; full screen flips between two.
  back_ = std::make_unique<gxCanvas>(fullScreen ? std::make_shared<gxSurface>(width, height, format) : surface, 0,
                                     defaultFont_.get());
  // With a gamma control the ramps read back as the device's identity; without one
  // they hold the plain index.
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i) ramps_[c][i] = applied_[c][i] = uint16_t(fullScreen ? i * 257 : i);
}

gxGraphics::~gxGraphics() {
  movies_.clear();
  // Handles are withdrawn before the canvases are destroyed, so the handle table never points at a
  // freed canvas; the fonts go after the canvases that point at them.
  for (auto& [canvas, handle] : handles_) qd::handles().remove(handle);
  canvases_.clear();
  fonts_.clear();
  back_.reset();
  front_.reset();
}

gxCanvas* gxGraphics::createCanvas(int width, int height, int flags) {
  if (!gxCanvas::sizeAllowed(width, height)) return nullptr;
  // A kARGB canvas is always 32-bit ARGB whatever the display's format; any other canvas uses the
  // display's format.
  PixelFormat f = (flags & gxCanvas::kARGB) ? PixelFormat::argb8888() : format_;
  auto canvas = std::make_unique<gxCanvas>(std::make_shared<gxSurface>(width, height, f), flags, defaultFont_.get());
  gxCanvas* raw = canvas.get();
  canvases_.emplace(raw, std::move(canvas));
  raw->cls();
  return raw;
}

gxCanvas* gxGraphics::loadCanvas(const std::string& path, int flags) {
  gxDecodedImage image;
  if (!gxDecodeImageFile(path, image)) return nullptr;
  gxCanvas* canvas = createCanvas(image.width, image.height, flags);
  if (!canvas) return nullptr;
  gxSurface& s = canvas->surface();
  // Alpha survives only on a kARGB canvas whose image has alpha; otherwise the OR forces it
  // opaque, so 0x00336699 is stored as 0xFF336699.
  const uint32_t opaque = (flags & gxCanvas::kARGB) && image.hasAlpha ? 0 : 0xFF000000;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) s.format.writeARGB(s.at(x, y), image.pixels[size_t(y) * s.width + x] | opaque);
  // One change over the whole surface, so the change counter and the collision bitmask take in the
  // loaded pixels.
  canvas->changed({0, 0, s.width, s.height});
  return canvas;
}

void gxGraphics::freeCanvas(gxCanvas* canvas) {
  // A pointer this display does not own is ignored: front, back, another display's canvas, or one
  // already freed.
  if (!canvases_.count(canvas)) return;
  // The listener runs while the canvas still exists, so other modules can let go of it first.
  if (freeListener_) freeListener_(canvas);
  if (auto it = handles_.find(canvas); it != handles_.end()) {
    qd::handles().remove(it->second);
    handles_.erase(it);
  }
  canvases_.erase(canvas);
}

int gxGraphics::canvasHandle(gxCanvas* canvas) {
  // The 0 placeholder goes in only when the canvas has no handle yet, so repeated calls return the
  // same handle.
  auto [it, added] = handles_.try_emplace(canvas, 0);
  if (added) it->second = qd::handles().add(qd::HandleKind::Buffer, canvas);
  return it->second;
}

gxMovie* gxGraphics::openMovie(const std::string& path) {
  std::unique_ptr<gxMovie> movie = gxMovie::open(qd::resolvePath(path), qd::runClockMillis());
  if (!movie) return nullptr;
  gxMovie* raw = movie.get();
  movies_.emplace(raw, std::move(movie));
  return raw;
}

void gxGraphics::closeMovie(gxMovie* movie) { movies_.erase(movie); }

bool gxGraphics::canvasLive(const gxCanvas* canvas) const {
  return canvas && (canvas == front_.get() || canvas == back_.get() || canvases_.count(canvas));
}

gxFont* gxGraphics::loadFont(const std::string& name, int height, int style) {
  gxFont* font = gxFont::load(name, height, style);
  // fonts_ takes ownership; a failed load is not recorded.
  if (font) fonts_.emplace(font, std::unique_ptr<gxFont>(font));
  return font;
}

void gxGraphics::freeFont(gxFont* font) {
  auto it = fonts_.find(font);
  if (it == fonts_.end()) return;
  // Canvases still set to the font fall back to the default.
  auto unset = [&](gxCanvas* c) {
    if (c->font() == font) c->setFont(defaultFont_.get());
  };
  unset(front_.get());
  unset(back_.get());
  for (auto& entry : canvases_) unset(entry.second.get());
  // Removed only after every canvas has been moved off it; the default font is not in fonts_, so
  // freeing it does nothing.
  fonts_.erase(it);
}

bool gxGraphics::fontLive(const gxFont* font) const { return font && (font == defaultFont_.get() || fonts_.count(font)); }

void gxGraphics::flip() {
  if (!fullScreen_) return;
  // Swapping the shared surfaces changes the pixels under both canvases, so both bitmasks are
  // dropped.
  std::swap(front_->surfaceRef(), back_->surfaceRef());
  front_->surfaceReplaced();
  back_->surfaceReplaced();
}

void gxGraphics::setGamma(int red, int green, int blue, float destRed, float destGreen, float destBlue) {
  // Multiplying by 257 turns 0..255 into 16 bits: 1.0 gives 257 and 255.0 gives 65535. The clamp
  // keeps the conversion to int defined, and the cast keeps it modulo 65536.
  auto entry = [](float v) { return uint16_t(int(std::clamp(v * 257.0f, -2e9f, 2e9f))); };
  ramps_[0][red & 255] = entry(destRed);
  ramps_[1][green & 255] = entry(destGreen);
  ramps_[2][blue & 255] = entry(destBlue);
}

void gxGraphics::updateGamma() {
  // Without a gamma control, applied_ keeps the plain index it was given at construction.
  if (!hasGammaControl()) return;
  std::memcpy(applied_, ramps_, sizeof applied_);
  gammaActive_ = false;
  // An identity entry i * 257 has high byte i (10 gives 2570, and 2570 >> 8 is 10), so any other
  // high byte makes the ramps active.
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i)
      if (applied_[c][i] >> 8 != i) gammaActive_ = true;
}
