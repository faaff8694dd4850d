// The input script format: parsing and writing.
#include "input_script.h"

#include <sstream>

namespace qd {
namespace {

using Kind = InputEvent::Kind;

// Reads one integer and accepts it only within low..high inclusive; a missing or non-numeric word
// also fails.
bool intIn(std::istringstream& in, int& out, int low, int high) {
  return bool(in >> out) && out >= low && out <= high;
}

// One event after its frame number; false when the words do not form an event.
bool parseEvent(std::istringstream& in, InputEvent& e) {
  std::string device, action;
  if (!(in >> device)) return false;
  if (device == "key") {
    if (!(in >> action) || (action != "down" && action != "up")) return false;
    e.kind = action == "down" ? Kind::KeyDown : Kind::KeyUp;
    // Keys 1..255 keep scancodeFromKey inside its table.
    return intIn(in, e.a, 1, 255);
  }
  if (device == "mouse") {
    if (!(in >> action)) return false;
    // The comma operator sets the kind, then returns whether the numbers were read. Move and wheel
    // accept any integers.
    if (action == "move") return e.kind = Kind::MouseMove, bool(in >> e.a >> e.b);
    if (action == "wheel") return e.kind = Kind::MouseWheel, bool(in >> e.a);
    if (action != "down" && action != "up") return false;
    e.kind = action == "down" ? Kind::MouseDown : Kind::MouseUp;
    return intIn(in, e.a, 1, 3);
  }
  if (device == "joy") {
    if (!intIn(in, e.device, 0, 15) || !(in >> action)) return false;
    if (action == "attach") {
      std::string type;
      if (!(in >> type) || (type != "gamepad" && type != "joystick")) return false;
      e.kind = Kind::JoyAttach;
      // a is 1 for a gamepad and 0 for a plain joystick, and push and formatInputEvent both read
      // it that way.
      e.a = type == "gamepad";
      return true;
    }
    if (action == "detach") return e.kind = Kind::JoyDetach, true;
    if (action == "axis") return e.kind = Kind::JoyAxis, intIn(in, e.a, 0, 7) && bool(in >> e.value) && e.value >= -1 && e.value <= 1;
    // Hat degrees run from -1 up to but not including 360; any negative value plays as centred.
    if (action == "hat") return e.kind = Kind::JoyHat, bool(in >> e.value) && e.value >= -1 && e.value < 360;
    if (action == "button") {
      std::string state;
      if (!intIn(in, e.a, 1, 31) || !(in >> state) || (state != "down" && state != "up")) return false;
      e.kind = state == "down" ? Kind::JoyButtonDown : Kind::JoyButtonUp;
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::vector<InputEvent>> parseInputScript(const std::string& text, std::string* error) {
  std::vector<InputEvent> events;
  std::istringstream lines(text);
  std::string line;
  uint64_t lastFrame = 0;
  // Lines count from 1 for the error text. Blank lines, and lines whose first non-blank character
  // is #, are skipped.
  for (int number = 1; std::getline(lines, line); ++number) {
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream in(line);
    InputEvent e;
    std::string rest;
    long long frame;
    // A line must hold a non-negative frame, one event and nothing more, so a trailing comment
    // fails it: "5 key down 30 # A" is rejected.
    bool ok = bool(in >> frame) && frame >= 0 && parseEvent(in, e) && !(in >> rest);
    // Equal frames pass, so events of one frame keep their file order. This check runs only on
    // well-formed lines, so a malformed line gets the other message.
    if (ok && uint64_t(frame) < lastFrame) {
      if (error) *error = "line " + std::to_string(number) + ": frames must not go backwards: " + line;
      return std::nullopt;
    }
    if (!ok) {
      if (error) *error = "line " + std::to_string(number) + ": not an input event: " + line;
      return std::nullopt;
    }
    e.frame = lastFrame = uint64_t(frame);
    events.push_back(e);
  }
  return events;
}

// Writes the same words parseInputScript reads, so a recording replays as a script. Floats are
// written at the stream's default six significant digits.
std::string formatInputEvent(const InputEvent& e) {
  std::ostringstream out;
  out << e.frame << ' ';
  switch (e.kind) {
    case Kind::KeyDown: out << "key down " << e.a; break;
    case Kind::KeyUp: out << "key up " << e.a; break;
    case Kind::MouseMove: out << "mouse move " << e.a << ' ' << e.b; break;
    case Kind::MouseDown: out << "mouse down " << e.a; break;
    case Kind::MouseUp: out << "mouse up " << e.a; break;
    case Kind::MouseWheel: out << "mouse wheel " << e.a; break;
    case Kind::JoyAttach: out << "joy " << e.device << " attach " << (e.a ? "gamepad" : "joystick"); break;
    case Kind::JoyDetach: out << "joy " << e.device << " detach"; break;
    case Kind::JoyAxis: out << "joy " << e.device << " axis " << e.a << ' ' << e.value; break;
    case Kind::JoyButtonDown: out << "joy " << e.device << " button " << e.a << " down"; break;
    case Kind::JoyButtonUp: out << "joy " << e.device << " button " << e.a << " up"; break;
    case Kind::JoyHat: out << "joy " << e.device << " hat " << e.value; break;
  }
  return out.str();
}

}  // namespace qd
