// gxGraphics: the open display. It owns the front and back canvases (one surface in a
// window, two in full screen), every canvas and font made for the program, the
// default font, the movies and the gamma ramps. Closing the display destroys all of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "gxcanvas.h"
#include "gxfont.h"
#include "gxmovie.h"

class gxGraphics {
 public:
  // fullScreen: separate front and back surfaces, flipped, with a gamma control.
  gxGraphics(int width, int height, const PixelFormat& format, bool fullScreen);
  ~gxGraphics();
  gxGraphics(const gxGraphics&) = delete;
  gxGraphics& operator=(const gxGraphics&) = delete;

  gxCanvas* front() { return front_.get(); }
  gxCanvas* back() { return back_.get(); }
  int width() const { return front_->width(); }
  int height() const { return front_->height(); }
  int depth() const { return format_.depth(); }
  const PixelFormat& format() const { return format_; }

  // Null when the size is out of range; cleared to black, in the display's format
  // (32-bit ARGB with gxCanvas::kARGB).
  gxCanvas* createCanvas(int width, int height, int flags);
  // Null when the file cannot be read or decoded. Without alpha (all but kARGB
  // canvases) every pixel is opaque.
  gxCanvas* loadCanvas(const std::string& path, int flags);
  // The canvas mapped through (a b; c d) about its handle; null for a singular or
  // oversized result.
  gxCanvas* transformCanvas(gxCanvas& src, float a, float b, float c, float d, bool filter);
  // Withdraws the canvas's handle and tells the free listener before the canvas goes:
  // canvases are freed by more than one module (images, textures), and each must be
  // able to let go of one it holds (the current buffer).
  void freeCanvas(gxCanvas* canvas);
  void setFreeListener(std::function<void(gxCanvas*)> listener) { freeListener_ = std::move(listener); }
  // Front, back or a canvas of this display.
  bool canvasLive(const gxCanvas* canvas) const;
  // The canvas's buffer handle, made on first need; withdrawn when the canvas is freed or
  // the display closes.
  int canvasHandle(gxCanvas* canvas);

  gxFont* defaultFont() { return defaultFont_.get(); }
  gxFont* loadFont(const std::string& name, int height, int style);
  void freeFont(gxFont* font);
  bool fontLive(const gxFont* font) const;

  // Opens a movie (the program's path), playing from the run's clock now; null when it
  // cannot be played. The display owns it.
  gxMovie* openMovie(const std::string& path);
  void closeMovie(gxMovie* movie);

  // Full screen: the presented picture becomes the back buffer's and the other way round.
  void flip();

  bool hasGammaControl() const { return fullScreen_; }
  void setGamma(int red, int green, int blue, float destRed, float destGreen, float destBlue);
  void updateGamma();  // applies the ramps (nothing without a gamma control)
  float gamma(int channel, int index) const { return float(ramps_[channel][index & 255]) * (1.0f / 257.0f); }
  // The ramps in effect at presentation, or null when they change nothing.
  const uint16_t* const* appliedGamma() const { return gammaActive_ ? appliedRows_ : nullptr; }

 private:
  PixelFormat format_;
  bool fullScreen_;
  std::unique_ptr<gxFont> defaultFont_;
  std::unique_ptr<gxCanvas> front_, back_;
  std::unordered_map<const gxCanvas*, std::unique_ptr<gxCanvas>> canvases_;
  std::unordered_map<const gxFont*, std::unique_ptr<gxFont>> fonts_;
  std::unordered_map<const gxCanvas*, int> handles_;
  std::function<void(gxCanvas*)> freeListener_;
  std::unordered_map<const gxMovie*, std::unique_ptr<gxMovie>> movies_;
  uint16_t ramps_[3][256], applied_[3][256];
  const uint16_t* appliedRows_[3] = {applied_[0], applied_[1], applied_[2]};
  bool gammaActive_ = false;
};
