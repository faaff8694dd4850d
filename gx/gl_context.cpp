// gxGLContext on OpenGL 2.1 (fixed function) with framebuffer objects.
#include "gl_context.h"

#include <cstring>

#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

// SDL applies these attributes to contexts created after the call.
void gxGLContext::setAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<gxGLContext> gxGLContext::create(SDL_Window* window) {
  // A window created without OpenGL gives no context.
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return nullptr;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return nullptr;
  // Flip paces itself (to the refresh rate, or not at all on a fixed clock).
  SDL_GL_SetSwapInterval(0);
  return std::unique_ptr<gxGLContext>(new gxGLContext(window, context));
}

namespace {

void setNearestClamped() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// One texture holds presented frames. Alignment 1 lets rows of any byte width, such as 24-bit rows
// of an odd width, upload and read back without padding.
gxGLContext::gxGLContext(SDL_Window* window, void* context) : window_(window), context_(context) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  setNearestClamped();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Made current first, so the deleted names are this context's own.
gxGLContext::~gxGLContext() {
  makeCurrent();
  glDeleteTextures(1, &texture_);
  if (framebuffer_) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
  }
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void gxGLContext::makeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void gxGLContext::clear() {
  makeCurrent();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window_);
}

void gxGLContext::upload(const gxSurface& s, const uint16_t* const* gamma, int internal, int& width, int& height) {
  const PixelFormat& f = s.format;
  const void* pixels = s.pixels.data();
  // BGRA with reversed 8888 reads each 32-bit word as 0xAARRGGBB, so ARGB words upload unchanged.
  GLenum layout = GL_BGRA, type = GL_UNSIGNED_INT_8_8_8_8_REV;
  // Only these four layouts, and only without gamma, upload straight from the surface.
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
        if (gamma)
          argb = uint32_t(gamma[0][argb >> 16 & 255] >> 8) << 16 | uint32_t(gamma[1][argb >> 8 & 255] >> 8) << 8 |
                 uint32_t(gamma[2][argb & 255] >> 8);
        *out++ = argb;
      }
    pixels = converted_.data();
  }
  // A size change reallocates the texture, and the same size updates it in place; width and height
  // are updated for the next call.
  if (width != s.width || height != s.height) {
    glTexImage2D(GL_TEXTURE_2D, 0, internal, s.width, s.height, 0, layout, type, pixels);
    width = s.width, height = s.height;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, s.width, s.height, layout, type, pixels);
  }
}

void gxGLContext::present(const gxSurface& s, const uint16_t* const* gamma, int x, int y, int w, int h) {
  makeCurrent();
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The frame texture has no alpha, so the picture is opaque.
  upload(s, gamma, GL_RGB8, textureWidth_, textureHeight_);
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  glViewport(0, 0, dw, dh);
  // Only a letterboxed picture leaves borders to clear.
  if (x > 0 || y > 0 || x + w < dw || y + h < dh) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Y runs downward, so the x, y, w and h window pixels map directly to the quad.
  glOrtho(0, dw, dh, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  // REPLACE draws the texture's colour alone, ignoring the current vertex colour.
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

// Texture 0 asks for a new name; the caller keeps the returned one for later uploads and
// deleteTexture.
unsigned gxGLContext::uploadTexture(unsigned texture, const gxSurface& surface) {
  makeCurrent();
  int width = -1, height = -1;  // always (re)specify: a texture's size can change with its canvas
  if (!texture) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setNearestClamped();
  } else {
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  upload(surface, nullptr, GL_RGBA8, width, height);
  return texture;
}

void gxGLContext::deleteTexture(unsigned texture) {
  makeCurrent();
  glDeleteTextures(1, &texture);
}

// The framebuffer and its buffers are made on first use and resized only when the size changes.
// Depth and stencil share one packed buffer, attached twice.
void gxGLContext::beginTarget(int width, int height) {
  makeCurrent();
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (width != targetWidth_ || height != targetHeight_) {
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    targetWidth_ = width, targetHeight_ = height;
  }
  glViewport(0, 0, width, height);
}

void gxGLContext::clearTarget(uint32_t rgb) {
  makeCurrent();
  // rgb is 0xRRGGBB; depth clears to 1 and stencil to 0.
  glClearColor(float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, 1);
  glClearDepth(1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void gxGLContext::endTarget() {
  makeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void gxGLContext::readBack(gxSurface& s) {
  makeCurrent();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // BGRA is the layout the driver reads fastest; GL's rows run bottom-up.
  converted_.resize(size_t(s.width) * s.height);
  glReadPixels(0, 0, s.width, s.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, converted_.data());
  // An xrgb8888 surface takes rows as they are; other formats convert each pixel with alpha forced
  // to opaque.
  const bool direct = s.format == PixelFormat::xrgb8888();
  for (int row = 0; row < s.height; ++row) {
    // GL row 0 is the bottom, so with height 480 surface row 0 comes from GL row 479.
    const uint32_t* in = converted_.data() + size_t(s.height - 1 - row) * s.width;
    if (direct) {
      std::memcpy(s.at(0, row), in, size_t(s.width) * 4);
    } else {
      for (int col = 0; col < s.width; ++col) s.format.writeARGB(s.at(col, row), in[col] | 0xFF000000u);
    }
  }
}
