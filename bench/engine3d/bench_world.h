// A world for the 3D benchmarks as Graphics3D opens it: a display of canvases, a hidden
// GL window whose context the scene device draws with, and the world on both.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine3d/world.h"
#include "gx/gl_context.h"
#include "gx/gxgraphics.h"
#include "gx/gxscene.h"

namespace qd::bench {

class BenchWorld {
 public:
  BenchWorld(int width, int height) : graphics_(width, height, PixelFormat::xrgb8888(), false) {
    gxGLContext::setAttributes();
    window_ = SDL_CreateWindow("bench3d", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    gl_ = gxGLContext::create(window_);
    world_ = &e3d::World::open(gxScene::create(gl_.get(), graphics_.back()), &graphics_);
  }
  ~BenchWorld() {
    e3d::World::close();
    gl_.reset();
    SDL_DestroyWindow(window_);
  }
  e3d::World& world() { return *world_; }
  gxGraphics& graphics() { return graphics_; }
  gxGLContext& gl() { return *gl_; }

 private:
  // Video is up before the display and the window are made.
  struct Video {
    Video() {
      if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      SDL_Init(SDL_INIT_VIDEO);
    }
  } video_;
  gxGraphics graphics_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<gxGLContext> gl_;
  e3d::World* world_ = nullptr;
};

inline double nowMillis() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace qd::bench
