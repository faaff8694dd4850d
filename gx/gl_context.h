// gxGLContext: the window's OpenGL context and the only code, with the 3D scene device,
// that calls GL. The 2D display presents a canvas through it (upload, one quad, swap);
// the 3D scene shares it: texture upload, a render target the size of the back canvas,
// and reading the rendered picture back into that canvas, so 2D drawing over 3D stays
// on the CPU.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gxcanvas.h"

struct SDL_Window;

class gxGLContext {
 public:
  // The attributes every context is made with: OpenGL 2.1 compatibility, 8-bit RGBA,
  // 24-bit depth, 8-bit stencil, double buffered. Windows made after this can have one.
  static void setAttributes();
  // Null when the window cannot have a GL context.
  static std::unique_ptr<gxGLContext> create(SDL_Window* window);
  ~gxGLContext();

  // The context current on this thread (a no-op when it is).
  void makeCurrent();

  // 2D: uploads the surface (through the gamma ramps when given) and draws it into the
  // rectangle (x, y, w, h) of the window's drawable, black around it; then swaps.
  void present(const gxSurface& surface, const uint16_t* const* gamma, int x, int y, int w, int h);
  // Black, for a window with nothing to show.
  void clear();

  // 3D: the surface into a texture object (a new one when `texture` is 0), whatever its
  // pixel format; returns the texture object.
  unsigned uploadTexture(unsigned texture, const gxSurface& surface);
  void deleteTexture(unsigned texture);
  // Drawing goes into an off-screen target of this size (colour, depth and stencil),
  // made or resized on need, until endTarget().
  void beginTarget(int width, int height);
  // Colour (0xRRGGBB, opaque), depth to the far plane and stencil to 0, in the target.
  void clearTarget(uint32_t rgb);
  void endTarget();
  // The target's picture into the surface (same size), converted to its format.
  void readBack(gxSurface& surface);

 private:
  gxGLContext(SDL_Window* window, void* context);
  // The surface's pixels into the bound texture (GL internal format `internal`),
  // reallocating it when the size changed.
  void upload(const gxSurface& surface, const uint16_t* const* gamma, int internal, int& width, int& height);

  SDL_Window* window_;
  void* context_;
  unsigned texture_ = 0;
  int textureWidth_ = 0, textureHeight_ = 0;
  std::vector<uint32_t> converted_;
  unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
};
