// The OpenGL device layer: the only code that calls GL. It owns the window's context
// and presents a canvas surface by uploading it to a texture and drawing one quad.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gxcanvas.h"

struct SDL_Window;

class gxGLDevice {
 public:
  // Null when the window cannot have a GL context.
  static std::unique_ptr<gxGLDevice> create(SDL_Window* window);
  ~gxGLDevice();

  // Uploads the surface (through the gamma ramps when given) and draws it into the
  // rectangle (x, y, w, h) of the window's drawable, black around it; then swaps.
  void present(const gxSurface& surface, const uint16_t* const* gamma, int x, int y, int w, int h);
  // Black, for a window with nothing to show.
  void clear();

 private:
  gxGLDevice(SDL_Window* window, void* context);
  void makeCurrent();

  SDL_Window* window_;
  void* context_;
  unsigned texture_ = 0;
  int textureWidth_ = 0, textureHeight_ = 0;
  std::vector<uint32_t> converted_;
};
