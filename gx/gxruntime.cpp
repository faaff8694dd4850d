// gxRuntime on SDL2: the window, the event loop, pause and resume, clock and timers,
// and the presentation of the display (flip, repaint, capture).
#include "gxruntime.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "clock.h"
#include "display_modes.h"
#include "frame_capture.h"
#include "frames.h"
#include "gl_context.h"
#include "gxgraphics.h"
#include "gxinput.h"
#include "gxwindow.h"
#include "message_box.h"

namespace {

gxRuntime* current = nullptr;
// First of the three event types that carry host requests; 0 while no gxRuntime exists.
std::atomic<Uint32> requestEventBase{0};

// With no display server, SDL's offscreen driver keeps every program runnable.
void chooseVideoDriver() {
  if (std::getenv("SDL_VIDEODRIVER")) return;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

// When the display server named in the environment refuses the connection, SDL goes on
// to its offscreen driver: say so, or the program seems to start and shows nothing.
void reportLostDisplay() {
  if (std::getenv("SDL_VIDEODRIVER")) return;
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (!display) display = std::getenv("DISPLAY");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (display && driver && (!SDL_strcmp(driver, "offscreen") || !SDL_strcmp(driver, "dummy")))
    std::fprintf(stderr, "The display server at %s did not answer; the program runs without a window\n", display);
}

}  // namespace

class gxTimer {
 public:
  explicit gxTimer(int periodMs) : period(periodMs), start(qd::runClockMillis()) {}
  const int64_t period;
  const int64_t start;
  int64_t taken = 0;
};

namespace {
std::vector<gxTimer*> timers;
}

gxRuntime* gxRuntime::instance() { return current; }

gxRuntime* gxRuntime::create(std::string commandLine, Debugger* debugger) {
  if (current) return nullptr;
  chooseVideoDriver();
  // A window close goes through the close prompt; SDL_QUIT then only comes from signals.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Unable to start the window system: %s\n", SDL_GetError());
    return nullptr;
  }
  reportLostDisplay();
  std::unique_ptr<gxWindow> window = gxWindow::create();
  Uint32 base = SDL_RegisterEvents(3);
  if (!window || base == Uint32(-1)) {
    std::fprintf(stderr, "Unable to create the application window: %s\n", SDL_GetError());
    window.reset();
    SDL_Quit();
    return nullptr;
  }
  qd::configureRunClock();
  current = new gxRuntime(std::move(commandLine), debugger);
  current->window_ = std::move(window);
  current->capture_ = std::make_unique<gxFrameCapture>();
  requestEventBase = base;
  return current;
}

gxRuntime::gxRuntime(std::string commandLine, Debugger* debugger)
    : commandLine_(std::move(commandLine)), debugger_(debugger) {}

gxRuntime::~gxRuntime() = default;

void gxRuntime::close() {
  for (gxTimer* t : timers) delete t;
  timers.clear();
  closeGraphics(graphics_);
  window_->close();
  gl_.reset();
  requestEventBase = 0;
  window_.reset();
  current = nullptr;
  delete this;
  SDL_Quit();
}

void gxRuntime::postRequest(Request request) {
  Uint32 base = requestEventBase;
  if (!base) return;
  SDL_Event event{};
  event.type = base + static_cast<Uint32>(request);
  SDL_PushEvent(&event);
}

bool gxRuntime::idle() {
  if (input_) input_->beforePump();
  SDL_Event event;
  for (;;) {
    if (paused_ && running_) {
      if (!SDL_WaitEvent(&event)) return running_;
    } else if (!SDL_PollEvent(&event)) {
      repaintIfChanged();
      return running_;
    }
    handleEvent(&event);
  }
}

// Pumping asks the window system for events (a system call or more), which at every
// statement made debug builds many times slower than release ones. Once a coarse tick
// keeps a program that never draws responsive to its window and to the debugger; what a
// program reads is unchanged, because Flip and every input query pump for themselves.
bool gxRuntime::idleAtStatement() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  const int64_t tick = int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
  if (tick == lastStatementPump_ && !paused_) return running_;
  lastStatementPump_ = tick;
  return idle();
}

bool gxRuntime::delay(int milliseconds) {
  if (qd::runClockFixed()) {
    // A replay clock jumps to the end of the wait; events are still handled.
    qd::runClockWaitUntil(qd::runClockMillis() + std::max(milliseconds, 0));
    return idle();
  }
  int64_t start = qd::clockMillis();
  for (;;) {
    if (!idle()) return false;
    int64_t remaining = milliseconds - (qd::clockMillis() - start);
    if (remaining < 1) return true;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int(std::min<int64_t>(remaining, 100)))) handleEvent(&event);
  }
}

void gxRuntime::handleEvent(const void* raw) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  Uint32 base = requestEventBase;
  if (base && event.type >= base && event.type < base + 3) {
    switch (static_cast<Request>(event.type - base)) {
      case Request::Pause: pause(); break;
      case Request::Resume: resume(); break;
      case Request::End:
        debugger_ = nullptr;
        running_ = false;
        break;
    }
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      postRequest(Request::End);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          onCloseRequest();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          onActivation(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          present(false);
          break;
      }
      break;
    default:
      if (input_ && !paused_) input_->handleEvent(&event);
      break;
  }
}

// Focus changes: a window resets the input (keys held meanwhile read as up); a full
// screen pauses when it loses the focus and resumes when it gets it back. A scripted run
// ignores the focus, in a window and in full screen alike: its timing differs from one
// window system to another, and a pause would stop the script's frames.
void gxRuntime::onActivation(bool active) {
  if (input_ && input_->scripted()) return;
  if (displayState_ != kFullScreen) {
    if (input_) input_->resetAll();
    return;
  }
  if (!active && !paused_) {
    suspendAndMarkPaused();
  } else if (active && paused_) {
    if (input_) input_->resetAll();
    // Canvases live in memory: restoring the display is showing it again.
    SDL_ShowCursor(SDL_DISABLE);
    present(false);
    paused_ = false;
    if (debugger_) debugger_->onResume();
  }
}

void gxRuntime::onCloseRequest() {
  if (!closePrompt_.empty() && !window_->confirm(title_, closePrompt_)) return;
  postRequest(Request::End);
}

void gxRuntime::suspendAndMarkPaused() {
  if (input_) input_->resetAll();
  paused_ = true;
  if (displayState_ == kFullScreen) SDL_ShowCursor(SDL_ENABLE);
  if (debugger_) debugger_->onPause();
}

void gxRuntime::pause() {
  if (paused_) return;
  // Full screen: give the desktop back; the focus loss that follows pauses.
  if (displayState_ == kFullScreen) {
    window_->minimize();
    return;
  }
  suspendAndMarkPaused();
}

void gxRuntime::resume() {
  if (!paused_) return;
  if (displayState_ == kFullScreen) {
    window_->restore();
    return;
  }
  if (input_) input_->resetAll();
  paused_ = false;
  if (debugger_) debugger_->onResume();
}

void gxRuntime::reportError(const char* text) {
  if (!debugger_) return;
  postRequest(Request::End);
  pause();
  if (debugger_) debugger_->onMessage(text, true);
}

void gxRuntime::reportMessage(const char* text) {
  if (!debugger_) return;
  postRequest(Request::End);
  pause();
  if (debugger_) debugger_->onMessage(text, false);
}

void gxRuntime::log(const char* text) {
  if (debugger_) debugger_->onLog(text);
}
void gxRuntime::statementHook(int file, int line) {
  if (debugger_) debugger_->onStatement(file, line);
}
void gxRuntime::enterHook(int file, int line, int function) {
  if (debugger_) debugger_->onEnter(file, line, function);
}
void gxRuntime::leaveHook() {
  if (debugger_) debugger_->onLeave();
}

void gxRuntime::setTitle(const std::string& title, const std::string& closePrompt) {
  title_ = title;
  closePrompt_ = closePrompt;
  window_->setTitle(title);
}

int gxRuntime::milliSecs() const { return static_cast<int>(static_cast<uint32_t>(qd::runClockMillis())); }

gxTimer* gxRuntime::createTimer(int hertz) {
  // Above 1000 Hz the whole-millisecond period would be 0; tick every millisecond instead.
  int period = std::max(1, 1000 / hertz);
  gxTimer* timer = new gxTimer(period);
  timers.push_back(timer);
  return timer;
}

void gxRuntime::freeTimer(gxTimer* timer) {
  auto it = std::find(timers.begin(), timers.end(), timer);
  if (it == timers.end()) return;
  timers.erase(it);
  delete timer;
}

int gxRuntime::waitTimer(gxTimer* timer) {
  int64_t due = timer->start + (timer->taken + 1) * timer->period;
  // Wait in slices so that a very slow timer is still waited for exactly.
  for (int64_t now = qd::runClockMillis(); now < due; now = qd::runClockMillis())
    qd::runClockWaitUntil(std::min<int64_t>(due, now + 1000));
  int64_t put = (qd::runClockMillis() - timer->start) / timer->period;
  int ticks = static_cast<int>(put - timer->taken);
  timer->taken = put;
  return ticks;
}

gxGraphics* gxRuntime::openGraphics(int width, int height, int depth, int driver, int flags) {
  if (graphics_ || !gxCanvas::sizeAllowed(width, height)) return nullptr;
  bool windowed = flags & kWindowedFlag;
  if (!windowed) {
    const auto& drivers = gxDrivers();
    if (driver < 0 || driver >= int(drivers.size())) return nullptr;
    // With no depth asked for, 16 bits is the first depth with every blitter capability
    // (3D wants the deepest it renders in).
    if (depth == 0) depth = (flags & k3DFlag) ? 32 : 16;
    if (depth != 16 && depth != 24 && depth != 32) return nullptr;
  } else {
    depth = gxDesktopDepth();
  }
  DisplayState state = !windowed ? kFullScreen : (flags & kScaledFlag) ? kScaledWindow : kFixedWindow;
  window_->open(width, height,
                state == kFullScreen ? gxWindow::kFullScreen : state == kScaledWindow ? gxWindow::kScaled : gxWindow::kFixed);
  if (!gl_) gl_ = gxGLContext::create(window_->window);
  graphics_ = new gxGraphics(width, height, PixelFormat::forDepth(depth), !windowed);
  displayState_ = state;
  SDL_ShowCursor(state == kFullScreen || !pointerVisible_ ? SDL_DISABLE : SDL_ENABLE);
  present(false);
  return graphics_;
}

void gxRuntime::closeGraphics(gxGraphics* graphics) {
  if (!graphics || graphics != graphics_) return;
  delete graphics_;
  graphics_ = nullptr;
  if (displayState_ == kFullScreen) {
    SDL_ShowCursor(SDL_ENABLE);
    window_->close();
  }
  displayState_ = kNoDisplay;
}

void gxRuntime::clientSize(int& width, int& height) const { window_->clientSize(width, height); }

void gxRuntime::present(bool counted) {
  if (!graphics_) return;
  gxCanvas* front = graphics_->front();
  lastPainted_ = front->changes();
  if (gl_) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_->window, &dw, &dh);
    int w = front->width(), h = front->height(), x = 0, y = 0;
    if (displayState_ == kScaledWindow) {
      w = dw, h = dh;
    } else if (displayState_ == kFullScreen && dw > 0 && dh > 0) {
      // The desktop's mode, the picture scaled to fit with its proportions kept.
      double scale = std::min(double(dw) / w, double(dh) / h);
      w = int(w * scale), h = int(h * scale);
      x = (dw - w) / 2, y = (dh - h) / 2;
    }
    gl_->present(front->surface(), graphics_->appliedGamma(), x, y, w, h);
  }
  if (!counted) return;
  qd::framePresented();
  if (!capture_->presented(front->surface(), graphics_->appliedGamma())) postRequest(Request::End);
}

void gxRuntime::repaintIfChanged() {
  // A windowed display shows drawing on its front buffer without Flip, at most every
  // 100 ms of the run's clock.
  if (!graphics_ || (displayState_ != kFixedWindow && displayState_ != kScaledWindow)) return;
  if (graphics_->front()->changes() == lastPainted_) return;
  int64_t now = qd::runClockMillis();
  if (now < nextRepaintCheck_) return;
  nextRepaintCheck_ = now + 100;
  present(true);
}

void gxRuntime::waitVerticalBlank() {
  if (qd::runClockFixed()) return;
  using namespace std::chrono;
  int rate = gxDesktopRefreshRate();
  const int64_t period = 1000000000LL / (rate > 0 ? rate : 60);
  int64_t now = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
  if (vblankEpochNs_ == 0) vblankEpochNs_ = now;
  int64_t next = vblankEpochNs_ + ((now - vblankEpochNs_) / period + 1) * period;
  std::this_thread::sleep_for(nanoseconds(next - now));
}

void gxRuntime::flip(bool vwait) {
  if (!graphics_) return;
  if (vwait) waitVerticalBlank();
  if (displayState_ == kFullScreen)
    graphics_->flip();
  else
    graphics_->front()->setChanges(graphics_->back()->changes());
  qd::runClockFrame();
  present(true);
}

void gxRuntime::setPointerVisible(bool visible) {
  pointerVisible_ = visible;
  if (displayState_ != kFullScreen) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
