// gxRuntime: the one platform object of a run. It owns the application window and the
// event loop, pauses and resumes the program, passes messages to the debugger, and
// keeps the clock and the timers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/runtime_service.h"

class gxInput;
class gxTimer;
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
  // Waits while pumping; false when the program was ended meanwhile.
  bool delay(int milliseconds);
  void pause();
  void resume();
  bool paused() const { return paused_; }

  void reportError(const char* text);
  void reportMessage(const char* text);
  void log(const char* text);
  void statementHook(int a, int b);
  void enterHook(int a, int b, int c);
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

  // The window as a display: graphics opens it at a size and closes it again.
  bool openDisplay(int width, int height, DisplayState state);
  void closeDisplay();
  DisplayState displayState() const { return displayState_; }

 private:
  gxRuntime(std::string commandLine, Debugger* debugger);
  ~gxRuntime();
  void handleEvent(const void* event);
  void onCloseRequest();
  void onActivation(bool active);
  void suspendAndMarkPaused();

  std::string commandLine_;
  Debugger* debugger_;
  std::unique_ptr<gxWindow> window_;
  gxInput* input_ = nullptr;
  std::string title_, closePrompt_;
  DisplayState displayState_ = kNoDisplay;
  bool paused_ = false;
  bool running_ = true;
};
