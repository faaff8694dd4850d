// gxInput: the keyboard, the mouse and one device per joystick port, fed from SDL's
// events (window keys and mouse, joysticks and game controllers, hot-plugged).
#pragma once

#include <memory>
#include <vector>

#include "gxdevice.h"

namespace qd {
class InputReplay;
class InputRecorder;
}  // namespace qd

class gxInput {
 public:
  enum JoystickType { kNoJoystick = 0, kGamepad = 1, kJoystick = 2 };

  struct KeyPress {
    int code = 0;       // key number, 0 when no press was queued
    int character = 0;  // its character, 0 when it has none
  };

  // Null when a scripted-input file (QUENDEL_INPUT) is unreadable or malformed; the
  // reason is printed, naming the line.
  static std::unique_ptr<gxInput> open();
  ~gxInput();

  gxDevice& keyboard() { return *keyboard_; }
  gxDevice& mouse() { return *mouse_; }
  // Null for a port that is not attached (or out of range).
  gxDevice* joystick(int port);
  int joystickType(int port) const;
  int joystickPorts() const { return int(joysticks_.size()); }

  // The character a press of the key gives with the modifier keys held now, or 0.
  int characterOf(int key);
  // The next queued keyboard press and its character (events are pumped first).
  KeyPress nextKeyPress();

  // Before each pump: queues the scripted events due by the current frame.
  void beforePump();
  // Feeds one SDL event; false when the event is not input.
  bool handleEvent(const void* sdlEvent);
  void resetAll();
  // True while a script feeds the input (QUENDEL_INPUT).
  bool scripted() const { return replay_ != nullptr; }
  // Moves the mouse to display coordinates (and the system cursor with it).
  void moveMouse(int x, int y);

 private:
  struct Joystick;
  gxInput();
  void attachJoystick(int deviceIndex);
  void detachJoystick(int instanceId);
  Joystick* joystickByInstance(int instanceId);
  void mousePosition(int clientX, int clientY);
  bool feed(const void* sdlEvent);
  void record(const void* sdlEvent);

  std::unique_ptr<gxDevice> keyboard_, mouse_;
  std::vector<std::unique_ptr<Joystick>> joysticks_;
  int buttonsHeld_ = 0;
  std::unique_ptr<qd::InputReplay> replay_;
  std::unique_ptr<qd::InputRecorder> recorder_;
};
