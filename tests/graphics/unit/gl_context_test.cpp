// The GL context's 3D side: a target of the canvas's size, cleared and read back into
// canvases of every display depth; textures uploaded from any canvas format.
#include <SDL.h>
#include <gtest/gtest.h>

#include "gx/gl_context.h"

namespace {

class GLContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    gxGLContext::setAttributes();
    window_ = SDL_CreateWindow("gl", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    gl_ = gxGLContext::create(window_);
    ASSERT_NE(gl_, nullptr);
  }
  void TearDown() override {
    gl_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  SDL_Window* window_ = nullptr;
  std::unique_ptr<gxGLContext> gl_;
};

// What a pixel of the colour reads as in a format (16-bit formats keep fewer bits).
uint32_t quantised(const PixelFormat& f, uint32_t argb) {
  uint8_t bytes[4] = {};
  f.writeARGB(bytes, argb);
  return f.readARGB(bytes);
}

TEST_F(GLContextTest, TargetReadsBackIntoEveryDisplayDepth) {
  const struct {
    int width, height;
    PixelFormat format;
    uint32_t rgb;
  } cases[] = {
      {64, 48, PixelFormat::xrgb8888(), 0x336699},
      {33, 17, PixelFormat::rgb888(), 0xC08040},  // odd sizes: rows are not 4-byte multiples
      {40, 30, PixelFormat::rgb565(), 0x10F0A0},
      {64, 48, PixelFormat::xrgb8888(), 0xFFFFFF},  // back to a size used before
  };
  for (const auto& c : cases) {
    gl_->beginTarget(c.width, c.height);
    gl_->clearTarget(c.rgb);
    gl_->endTarget();
    gxSurface surface(c.width, c.height, c.format);
    gl_->readBack(surface);
    const uint32_t expected = quantised(c.format, 0xFF000000 | c.rgb);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) wrong += c.format.readARGB(surface.at(x, y)) != expected;
    EXPECT_EQ(wrong, 0) << c.width << "x" << c.height << " depth " << c.format.depth();
  }
}

TEST_F(GLContextTest, TexturesUploadFromAnyFormatAndKeepTheirObject) {
  unsigned texture = 0;
  for (const PixelFormat& format : {PixelFormat::argb8888(), PixelFormat::rgb888(), PixelFormat::rgb565()}) {
    gxSurface surface(16, 8, format);
    const unsigned made = gl_->uploadTexture(texture, surface);
    EXPECT_NE(made, 0u);
    if (texture) {
      EXPECT_EQ(made, texture) << "a re-upload keeps the texture object";
    }
    texture = made;
  }
  gl_->deleteTexture(texture);
}

}  // namespace
