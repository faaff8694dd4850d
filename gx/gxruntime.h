// gxRuntime: the one platform object of a run. It owns the application window and the
// event loop, pauses and resumes the program, passes messages to the debugger, and
// keeps the clock and the timers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "abi/host.h"

class gxInput;
class gxTimer;
class gxGraphics;
class gxGLContext;
class gxFrameCapture;
struct gxWindow;

class gxRuntime {
 public:
  enum class Request { Pause, Resume, End };
  enum DisplayState { kNoDisplay = 0, kScaledWindow = 1, kFixedWindow = 2, kFullScreen = 3 };

  // Null when a gxRuntime already exists or the window system cannot start.
  static gxRuntime* create(std::string commandLine, Debugger* debugger);
  static gxRuntime* instance();
  // Host requests: safe from any thread; ignored when no gxRuntime exists.
  static void postRequest(Request request);

  void close();  // destroys the object

  // Pumps pending events (blocking while paused and running); false once the
  // program is to end.
  bool idle();
  // idle() at most once a tick of the coarse monotonic clock (a few milliseconds), for
  // the statement hook of debug builds, which runs at every statement.
  bool idleAtStatement();
  // Waits while pumping; false when the program was ended meanwhile.
  bool delay(int milliseconds);
  void pause();
  void resume();
  bool paused() const { return paused_; }

  void reportError(const char* text);
  void reportMessage(const char* text);
  void log(const char* text);
  void statementHook(int file, int line);
  void enterHook(int file, int line, int function);
  void leaveHook();

  const std::string& commandLine() const { return commandLine_; }
  void setTitle(const std::string& title, const std::string& closePrompt);

  // Milliseconds of the monotonic clock, wrapping at 2^32.
  int milliSecs() const;

  gxTimer* createTimer(int hertz);
  void freeTimer(gxTimer* timer);
  // Waits for the timer's next tick; the ticks counted since the previous wait.
  int waitTimer(gxTimer* timer);

  // The input object the event loop feeds (null while input is closed).
  void setInput(gxInput* input) { input_ = input; }
  gxInput* input() const { return input_; }

  // DisplayFlags of openGraphics.
  enum { kWindowedFlag = 1, kScaledFlag = 2, k3DFlag = 4 };
  // Opens the display (null when one is open or the mode cannot be set). Windowed
  // displays take the desktop's depth; full screen takes `depth`, or with 0 the
  // 16-bit mode (32-bit for 3D).
  gxGraphics* openGraphics(int width, int height, int depth, int driver, int flags);
  void closeGraphics(gxGraphics* graphics);
  gxGraphics* graphics() const { return graphics_; }
  // The window's GL context, shared by the 2D present and the 3D scene; null until a
  // display has been opened, or when the window has no GL.
  gxGLContext* glContext() const { return gl_.get(); }
  DisplayState displayState() const { return displayState_; }

  // Presents the back buffer. With vwait the real clock waits for the next vertical
  // blank (the display's refresh rate, 60 Hz where none is reported); a fixed clock
  // never waits and advances by its step.
  void flip(bool vwait);
  void waitVerticalBlank();
  // Shows or hides the mouse pointer over the window.
  void setPointerVisible(bool visible);

  // The window's client size (the display's size in a fixed window).
  void clientSize(int& width, int& height) const;

 private:
  gxRuntime(std::string commandLine, Debugger* debugger);
  ~gxRuntime();
  void handleEvent(const void* event);
  void onCloseRequest();
  void onActivation(bool active);
  void suspendAndMarkPaused();
  // Shows the front buffer; a counted presentation is a frame for capture and limits.
  void present(bool counted);
  void repaintIfChanged();

  std::string commandLine_;
  Debugger* debugger_;
  std::unique_ptr<gxWindow> window_;
  gxInput* input_ = nullptr;
  std::string title_, closePrompt_;
  DisplayState displayState_ = kNoDisplay;
  bool paused_ = false;
  int64_t lastStatementPump_ = -1;  // coarse clock, nanoseconds
  bool running_ = true;
  gxGraphics* graphics_ = nullptr;
  std::unique_ptr<gxGLContext> gl_;
  std::unique_ptr<gxFrameCapture> capture_;
  uint32_t lastPainted_ = 0;
  int64_t nextRepaintCheck_ = 0;
  int64_t vblankEpochNs_ = 0;
  bool pointerVisible_ = true;
};
