// 2D benchmarks at 800x600: masked 32x32 sprites per 60 Hz frame, Text- and
// Plot/Line-heavy frames, and the cost of presenting a frame against a raw SDL2+GL
// upload of the same pixels. Prints figures and their ratios to the targets.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "gx/gl_context.h"
#include "gx/gxgraphics.h"

namespace {

double now() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

template <class F>
double perCall(int calls, F f) {
  double start = now();
  for (int i = 0; i < calls; ++i) f(i);
  return (now() - start) / calls;
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_Init(SDL_INIT_VIDEO);
  gxGraphics g(800, 600, PixelFormat::xrgb8888(), false);
  gxCanvas& back = *g.back();

  gxCanvas* sprite = g.createCanvas(32, 32, 0);
  sprite->setColor(0xFFFFFF);
  sprite->oval(0, 0, 32, 32, true);
  const int sprites = 10000;
  double spriteFrame = perCall(20, [&](int f) {
    for (int i = 0; i < sprites; ++i) back.blit((i * 37 + f) % 780, (i * 53) % 580, *sprite, 0, 0, 32, 32, false);
  });
  double perSprite = spriteFrame / sprites;
  int spritesAt60 = int(16.67 / perSprite);

  gxFont* font = g.loadFont("Arial", 16, 0);
  back.setFont(font);
  double textFrame = perCall(20, [&](int) {
    for (int i = 0; i < 1000; ++i) back.text((i * 71) % 700, (i * 13) % 580, "Quendel text 123");
  });
  double lineFrame = perCall(20, [&](int) {
    for (int i = 0; i < 10000; ++i) back.line(i % 800, 0, 799 - i % 800, 599);
    for (int i = 0; i < 100000; ++i) back.plot(i % 800, (i / 800) % 600);
  });

  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  auto device = gxGLContext::create(window);
  // The raw baseline: the same upload and quad, straight on GL.
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 800, 600, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, back.surface().pixels.data());
  // Interleaved, so that both see the same driver state.
  auto rawUpload = [&] {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 800, 600, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, back.surface().pixels.data());
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(-1, 1);
    glTexCoord2f(1, 0), glVertex2f(1, 1);
    glTexCoord2f(1, 1), glVertex2f(1, -1);
    glTexCoord2f(0, 1), glVertex2f(-1, -1);
    glEnd();
    SDL_GL_SwapWindow(window);
  };
  // Each path warmed up, then timed over 200 frames up to a finished pipeline.
  auto timed = [&](auto frame) {
    for (int i = 0; i < 20; ++i) frame();
    glFinish();
    double start = now();
    for (int i = 0; i < 200; ++i) frame();
    glFinish();
    return (now() - start) / 200;
  };
  double raw = timed(rawUpload);
  double flip = device ? timed([&] { device->present(back.surface(), nullptr, 0, 0, 800, 600); }) : -1;

  std::printf("sprites: %d masked 32x32 blits in %.2f ms (%.3f us each): %d fit a 60 Hz frame (target 10000: ratio %.2f)\n",
              sprites, spriteFrame, perSprite * 1000, spritesAt60, spritesAt60 / 10000.0);
  std::printf("text: 1000 Text calls of 16 characters per frame: %.2f ms (%.0f fps)\n", textFrame, 1000 / textFrame);
  std::printf("lines: 10000 full-screen lines and 100000 plots per frame: %.2f ms (%.0f fps)\n", lineFrame, 1000 / lineFrame);
  std::printf("flip: %.3f ms against raw SDL2+GL upload %.3f ms: ratio %.2f (target at most 1.2)\n", flip, raw, flip / raw);
  device.reset();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
