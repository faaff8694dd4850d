// Driver and mode lists from SDL's display.
#include "display_modes.h"

#include <SDL.h>

#include <algorithm>

namespace {

struct Size {
  int w, h;
};
constexpr Size kCommonModes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};

// No driver, or the offscreen or dummy driver, counts as having no real display.
bool headless() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

std::vector<gxDriver> enumerate() {
  gxDriver driver;
  const char* video = SDL_GetCurrentVideoDriver();
  const char* display = SDL_GetDisplayName(0);
  driver.name = std::string(video ? video : "video") + " display " + (display ? display : "0");
  driver.has3D = true;
  SDL_DisplayMode desktop{};
  // Without a known desktop every common mode is offered and the display's own list is skipped.
  bool known = SDL_GetDesktopDisplayMode(0, &desktop) == 0 && !headless();
  std::vector<Size> sizes;
  for (Size s : kCommonModes)
    if (!known || (s.w <= desktop.w && s.h <= desktop.h)) sizes.push_back(s);
  for (int i = 0, n = known ? SDL_GetNumDisplayModes(0) : 0; i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) == 0) sizes.push_back({m.w, m.h});
  }
  // Largest last, as mode lists usually come; each size once.
  std::sort(sizes.begin(), sizes.end(), [](Size a, Size b) { return a.w != b.w ? a.w < b.w : a.h < b.h; });
  sizes.erase(std::unique(sizes.begin(), sizes.end(), [](Size a, Size b) { return a.w == b.w && a.h == b.h; }),
              sizes.end());
  // Each size appears at three depths, so five sizes give fifteen modes.
  for (Size s : sizes)
    for (int depth : {16, 24, 32}) driver.modes.push_back({s.w, s.h, depth, true});
  return {driver};
}

}  // namespace

const std::vector<gxDriver>& gxDrivers() {
  // Built on the first call and kept for the rest of the run.
  static const std::vector<gxDriver> drivers = enumerate();
  return drivers;
}

int gxDesktopDepth() {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return 32;
  int bytes = SDL_BYTESPERPIXEL(desktop.format);
  // A 3-byte desktop reports 24; anything other than 2 or 3 bytes reports 32.
  return bytes == 2 ? 16 : bytes == 3 ? 24 : 32;
}

int gxDesktopRefreshRate() {
  SDL_DisplayMode desktop{};
  return SDL_GetDesktopDisplayMode(0, &desktop) == 0 ? desktop.refresh_rate : 0;
}
