// The application window: created hidden with the runtime, shown while a display is open.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

struct gxWindow {
  static std::unique_ptr<gxWindow> create();
  ~gxWindow();

  bool open(int width, int height, bool fullScreen);
  void close();
  void setTitle(const std::string& title);
  // Asks OK/Cancel with a warning box; true for OK. Without a display, OK.
  bool confirm(const std::string& caption, const std::string& text);
  void minimize();
  void restore();
  void repaint();

  SDL_Window* window = nullptr;
  void* glContext = nullptr;
};
