/*
 * Each message goes to standard error first, flushed; a box follows only when an X11 or Wayland
 * display variable is set and SDL's video driver is neither offscreen nor dummy.
 */
#include "message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qd {

bool displayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void showMessageBox(const char* title, const char* text) {
  std::fprintf(stderr, "%s\n", text);
  std::fflush(stderr);
  if (displayAvailable()) SDL_ShowSimpleMessageBox(0, title ? title : "", text, nullptr);
}

}  // namespace qd
