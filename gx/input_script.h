// Scripted and recorded input: a plain text file of timed events, one a line.
//
//   # comment
//   FRAME key down|up KEY                 key numbers as programs use them (30 = A, 203 = Left)
//   FRAME mouse move X Y                  window coordinates
//   FRAME mouse down|up BUTTON            1 left, 2 right, 3 middle
//   FRAME mouse wheel NOTCHES             positive away from the user
//   FRAME joy N attach gamepad|joystick   N numbers the script's joysticks from 0
//   FRAME joy N detach
//   FRAME joy N axis A VALUE              A 0..7 (x, y, z, rx, ry, rz, slider 0, slider 1), VALUE -1..1
//   FRAME joy N button B down|up          B 1..31
//   FRAME joy N hat DEGREES               0 up, 90 right, ... ; -1 centred
//
// FRAME is the number of frames presented before the event happens; events of one frame
// keep their order. Played events go through the same SDL event path as real ones.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qd {

struct InputEvent {
  enum class Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, MouseWheel, JoyAttach, JoyDetach, JoyAxis, JoyButtonDown, JoyButtonUp, JoyHat };
  uint64_t frame = 0;
  Kind kind = Kind::KeyDown;
  int device = 0;  // joystick number
  int a = 0, b = 0;  // key/button/axis/x/notches/gamepad flag; y
  float value = 0;   // axis value, hat degrees
};

// Parses a script; on a malformed line returns nullopt with *error naming the line.
std::optional<std::vector<InputEvent>> parseInputScript(const std::string& text, std::string* error);
std::string formatInputEvent(const InputEvent& event);

}  // namespace qd
