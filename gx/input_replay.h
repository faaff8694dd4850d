// Plays an input script into SDL's event queue frame by frame, and records live input
// in the same format (QUENDEL_INPUT=FILE, QUENDEL_RECORD=FILE).
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "input_script.h"

struct _SDL_Joystick;

namespace qd {

// The window ID the replay gives its keyboard and mouse events. While a script plays,
// the script is the keyboard and the mouse: events of the real devices (a pointer that
// another window moves, a click into the window) would make a run differ from the next.
constexpr uint32_t kScriptedWindowId = 0x5C819700u;

class InputReplay {
 public:
  // Null when QUENDEL_INPUT is not set; *error is set for an unreadable or malformed file.
  static std::unique_ptr<InputReplay> fromEnvironment(std::string* error);
  ~InputReplay();
  // Pushes every event due by this frame.
  void play(uint64_t frame);

 private:
  explicit InputReplay(std::vector<InputEvent> events) : events_(std::move(events)) {}
  void push(const InputEvent& e);
  std::vector<InputEvent> events_;
  size_t next_ = 0;
  int mouseX_ = 0, mouseY_ = 0;
  std::map<int, _SDL_Joystick*> joysticks_;  // the script's joystick numbers
};

class InputRecorder {
 public:
  // Null when QUENDEL_RECORD is not set or the file cannot be written.
  static std::unique_ptr<InputRecorder> fromEnvironment();
  ~InputRecorder();
  void record(InputEvent event);

 private:
  explicit InputRecorder(std::FILE* file) : file_(file) {}
  std::FILE* file_;
};

}  // namespace qd
