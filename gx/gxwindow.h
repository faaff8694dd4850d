// The application window: created hidden with the runtime, shown while a display is open.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

struct gxWindow {
  enum Style { kFixed, kScaled, kFullScreen };

  static std::unique_ptr<gxWindow> create();
  ~gxWindow();

  // Fixed: a client area of width x height, centred; scaled: resizable, keeping its
  // present size once shown; full screen: the desktop's mode.
  void open(int width, int height, Style style);
  void close();
  void setTitle(const std::string& title);
  // Asks OK/Cancel with a warning box; true for OK. Without a display, OK.
  bool confirm(const std::string& caption, const std::string& text);
  void minimize();
  void restore();
  void clientSize(int& width, int& height) const;

  SDL_Window* window = nullptr;
  bool shown = false;
};
