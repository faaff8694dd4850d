// gxGLDevice on OpenGL 2.1 (fixed function): texture upload and one quad per frame.
#include "gl_device.h"

#include <SDL.h>
#include <SDL_opengl.h>

// Null when the window was not made with the OpenGL flag or SDL cannot create a context; otherwise
// SDL leaves the new context current, so the constructor's GL calls reach it.
std::unique_ptr<gxGLDevice> gxGLDevice::create(SDL_Window* window) {
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return nullptr;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return nullptr;
  // Flip paces itself (to the refresh rate, or not at all on a fixed clock).
  SDL_GL_SetSwapInterval(0);
  return std::unique_ptr<gxGLDevice>(new gxGLDevice(window, context));
}

// One texture serves every frame. Nearest filtering keeps pixels sharp when the picture is scaled,
// and clamping stops edge texels from wrapping. An unpack alignment of 1 lets rows of 3-byte
// pixels arrive unpadded: a 5-pixel rgb888 row is 15 bytes, not a multiple of 4.
gxGLDevice::gxGLDevice(SDL_Window* window, void* context) : window_(window), context_(context) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// The context is made current first because the texture name belongs to it. It is then released
// before SDL deletes it.
gxGLDevice::~gxGLDevice() {
  makeCurrent();
  glDeleteTextures(1, &texture_);
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void gxGLDevice::makeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void gxGLDevice::clear() {
  makeCurrent();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window_);
}

void gxGLDevice::present(const gxSurface& s, const uint16_t* const* gamma, int x, int y, int w, int h) {
  makeCurrent();
  glBindTexture(GL_TEXTURE_2D, texture_);
  const PixelFormat& f = s.format;
  const void* pixels = s.pixels.data();
  // BGRA with 8_8_8_8_REV reads each packed 32-bit word as 0xAARRGGBB, so ARGB words need no
  // reordering.
  GLenum layout = GL_BGRA, type = GL_UNSIGNED_INT_8_8_8_8_REV;
  // Only these four formats, and only without gamma, are uploaded from the surface's own bytes;
  // the two 32-bit ones keep the default BGRA layout.
  bool native = !gamma && (f == PixelFormat::xrgb8888() || f == PixelFormat::argb8888() || f == PixelFormat::rgb888() ||
                           f == PixelFormat::rgb565());
  if (native && f.depth() == 24) {
    layout = GL_BGR, type = GL_UNSIGNED_BYTE;
  } else if (native && f.depth() == 16) {
    layout = GL_RGB, type = GL_UNSIGNED_SHORT_5_6_5;
  } else if (!native) {
    // Other layouts, and gamma, go through a converted copy.
    converted_.resize(size_t(s.width) * s.height);
    uint32_t* out = converted_.data();
    for (int row = 0; row < s.height; ++row)
      for (int col = 0; col < s.width; ++col) {
        uint32_t argb = f.readARGB(s.at(col, row));
        // Each ramp entry is 16-bit and only its top byte is kept, e.g. gamma[0][128] = 0x8080
        // gives red 0x80. Alpha comes out 0, which the GL_RGB8 texture ignores.
        if (gamma)
          argb = uint32_t(gamma[0][argb >> 16 & 255] >> 8) << 16 | uint32_t(gamma[1][argb >> 8 & 255] >> 8) << 8 |
                 uint32_t(gamma[2][argb & 255] >> 8);
        *out++ = argb;
      }
    pixels = converted_.data();
  }
  // Storage is reallocated only when the size changes; same-size frames are overwritten in place.
  if (textureWidth_ != s.width || textureHeight_ != s.height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, s.width, s.height, 0, layout, type, pixels);
    textureWidth_ = s.width, textureHeight_ = s.height;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, s.width, s.height, layout, type, pixels);
  }
  int dw = 0, dh = 0;
  // The drawable size is in pixels and can differ from the window size on high-DPI displays.
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  glViewport(0, 0, dw, dh);
  // Only a letterboxed picture leaves borders to clear.
  if (x > 0 || y > 0 || x + w < dw || y + h < dh) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Top 0 and bottom dh make y grow downward, matching (x, y, w, h). Texture row 0, the surface's
  // first row, lands at the top.
  glOrtho(0, dw, dh, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Blending, depth testing and lighting are set for every frame rather than assumed.
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  // REPLACE keeps texels from being tinted by the current vertex colour.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2i(x, y);
  glTexCoord2f(1, 0), glVertex2i(x + w, y);
  glTexCoord2f(1, 1), glVertex2i(x + w, y + h);
  glTexCoord2f(0, 1), glVertex2i(x, y + h);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  SDL_GL_SwapWindow(window_);
}
