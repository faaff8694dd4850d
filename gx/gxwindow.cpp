/*
 * Wraps one SDL window for the runtime. create() makes it hidden and 1x1, trying in turn a GL
 * window with the context's attributes, a GL window with SDL's reset defaults, and a window
 * without GL. open() shows it in a style, close() hides it again, and the destructor closes before
 * destroying. The shown flag lets a scaled window reopen at the size it already has, and confirm()
 * asks OK/Cancel in a box owned by the window.
 */
#include "gxwindow.h"

#include <SDL.h>

#include <cstdio>

#include "gl_context.h"
#include "message_box.h"

std::unique_ptr<gxWindow> gxWindow::create() {
  auto w = std::make_unique<gxWindow>();
  // The title starts as one space, as the runtime's window always has.
  // A GL window with the context's attributes; failing that, with the driver's defaults;
  // failing that, a window without GL (nothing is shown, but the program runs).
  gxGLContext::setAttributes();
  w->window = SDL_CreateWindow(" ", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!w->window) {
    SDL_GL_ResetAttributes();
    w->window = SDL_CreateWindow(" ", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  }
  if (!w->window) w->window = SDL_CreateWindow(" ", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (!w->window) return nullptr;
  return w;
}

gxWindow::~gxWindow() {
  close();
  if (window) SDL_DestroyWindow(window);
}

void gxWindow::open(int width, int height, Style style) {
  // Full screen is set or left first for every style, so a windowed style then sizes a window that
  // is no longer full screen.
  SDL_SetWindowFullscreen(window, style == kFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (style != kFullScreen) {
    SDL_SetWindowResizable(window, style == kScaled ? SDL_TRUE : SDL_FALSE);
    // A fixed window is resized and centred on every open; a scaled one only before it is first
    // shown, so a size the user gave it survives a reopen.
    if (style == kFixed || !shown) {
      SDL_SetWindowSize(window, width, height);
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  SDL_ShowWindow(window);
  shown = true;
}

void gxWindow::close() {
  if (!window) return;
  SDL_SetWindowFullscreen(window, 0);
  SDL_HideWindow(window);
  shown = false;
}

void gxWindow::clientSize(int& width, int& height) const { SDL_GetWindowSize(window, &width, &height); }

void gxWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }

bool gxWindow::confirm(const std::string& caption, const std::string& text) {
  if (!qd::displayAvailable()) return true;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
  };
  SDL_MessageBoxData data{SDL_MESSAGEBOX_WARNING, window, caption.c_str(), text.c_str(), 2, buttons, nullptr};
  int answer = 0;
  // When no box can be shown the prompt answers OK, so closing is never blocked by a failed
  // prompt.
  if (SDL_ShowMessageBox(&data, &answer) != 0) {
    std::fprintf(stderr, "Unable to show the close prompt: %s\n", SDL_GetError());
    return true;
  }
  return answer == 1;
}

void gxWindow::minimize() { SDL_MinimizeWindow(window); }

void gxWindow::restore() {
  SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
}
