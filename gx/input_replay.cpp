/*
 * Feeds a parsed input script into SDL and writes live input back out in the same text form.
 * fromEnvironment() reads and parses the QUENDEL_INPUT file, and play() is then called once per
 * frame to hand over the events that are due. Keyboard and mouse events are pushed as SDL events
 * tagged with the scripted window ID. Joystick events drive SDL virtual joysticks, which are
 * attached on demand, kept by script number, and detached on a detach event or on destruction. The
 * recorder appends one formatted line per event to the QUENDEL_RECORD file.
 */
#include "input_replay.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "keymap.h"
#include "os/files.h"

namespace qd {
namespace {

using Kind = InputEvent::Kind;

Uint8 sdlHat(float degrees) {
  if (degrees < 0) return SDL_HAT_CENTERED;
  static const Uint8 kHats[] = {SDL_HAT_UP, SDL_HAT_RIGHTUP, SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                                SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT, SDL_HAT_LEFTUP};
  // Degrees round to the nearest 45° step and wrap around: 100 gives step 2 (right), 350 gives 8,
  // which wraps to 0 (up); any negative value is centred.
  return kHats[int(std::lround(degrees / 45.0f)) % 8];
}

Uint8 sdlButton(int button) {
  static const Uint8 kButtons[] = {0, SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  // The parser accepts only buttons 1..3, so entry 0 is never read.
  return kButtons[button];
}

}  // namespace

// *error is written without a check, so callers must pass a string; an unset or empty variable
// returns null and leaves it untouched.
std::unique_ptr<InputReplay> InputReplay::fromEnvironment(std::string* error) {
  const char* path = std::getenv("QUENDEL_INPUT");
  if (!path || !*path) return nullptr;
  std::string text;
  if (!qd::readWholeFile(path, text)) {
    *error = std::string("QUENDEL_INPUT: cannot read ") + path;
    return nullptr;
  }
  std::string lineError;
  auto events = parseInputScript(text, &lineError);
  if (!events) {
    *error = std::string("QUENDEL_INPUT: ") + path + ": " + lineError;
    return nullptr;
  }
  return std::unique_ptr<InputReplay>(new InputReplay(std::move(*events)));
}

InputReplay::~InputReplay() {
  for (auto& [number, joystick] : joysticks_) {
    int index = -1;
    // The device index is looked up while the handle is still open, because the instance ID is
    // read from it; the virtual device is detached only after the close.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(joystick)) index = i;
    SDL_JoystickClose(joystick);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }
}

// events_ is in frame order because the parser rejects frames that go backwards, so a cursor is
// enough: each event whose frame is at or below the given one is pushed exactly once, and skipped
// frames are caught up in one call.
void InputReplay::play(uint64_t frame) {
  while (next_ < events_.size() && events_[next_].frame <= frame) push(events_[next_++]);
}

void InputReplay::push(const InputEvent& e) {
  SDL_Event ev{};
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      ev.type = e.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      ev.key.state = e.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      ev.key.keysym.scancode = static_cast<SDL_Scancode>(scancodeFromKey(e.a));
      ev.key.windowID = kScriptedWindowId;
      break;
    case Kind::MouseMove:
      ev.type = SDL_MOUSEMOTION;
      ev.motion.x = mouseX_ = e.a;
      ev.motion.y = mouseY_ = e.b;
      ev.motion.windowID = kScriptedWindowId;
      break;
    case Kind::MouseDown:
    case Kind::MouseUp:
      ev.type = e.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      ev.button.button = sdlButton(e.a);
      ev.button.state = e.kind == Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
      ev.button.x = mouseX_;  // a button acts where the script last put the mouse
      ev.button.y = mouseY_;
      ev.button.windowID = kScriptedWindowId;
      break;
    case Kind::MouseWheel:
      ev.type = SDL_MOUSEWHEEL;
      ev.wheel.y = e.a;
      ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      ev.wheel.windowID = kScriptedWindowId;
      break;
    case Kind::JoyAttach: {
      // A virtual device: SDL reports it, and its changes, like a real one.
      SDL_JoystickType type = e.a ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
      // 8 axes, 31 buttons and 1 hat, matching the script's ranges. On failure no entry is made,
      // and later events for that number are dropped.
      int index = SDL_JoystickAttachVirtual(type, 8, 31, 1);
      if (index >= 0) joysticks_[e.device] = SDL_JoystickOpen(index);
      return;
    }
    case Kind::JoyDetach:
      if (auto it = joysticks_.find(e.device); it != joysticks_.end()) {
        SDL_JoystickID id = SDL_JoystickInstanceID(it->second);
        SDL_JoystickClose(it->second);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
          if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        joysticks_.erase(it);
      }
      return;
    case Kind::JoyAxis:
    case Kind::JoyButtonDown:
    case Kind::JoyButtonUp:
    case Kind::JoyHat: {
      auto it = joysticks_.find(e.device);
      if (it == joysticks_.end()) return;
      // Axis values -1..1 scale to SDL's range, so 1 gives 32767 and -1 gives -32768. Script
      // buttons count from 1 and SDL's from 0.
      if (e.kind == Kind::JoyAxis)
        SDL_JoystickSetVirtualAxis(it->second, e.a, Sint16(std::lround(e.value * 32767.5f - 0.5f)));
      else if (e.kind == Kind::JoyHat)
        SDL_JoystickSetVirtualHat(it->second, 0, sdlHat(e.value));
      else
        SDL_JoystickSetVirtualButton(it->second, e.a - 1, e.kind == Kind::JoyButtonDown);
      // Joystick changes return without pushing anything, because SDL raises the events for a
      // virtual device itself.
      return;
    }
  }
  SDL_PushEvent(&ev);
}

std::unique_ptr<InputRecorder> InputRecorder::fromEnvironment() {
  const char* path = std::getenv("QUENDEL_RECORD");
  if (!path || !*path) return nullptr;
  // The file is truncated. The header line starts with #, so parsing the recording skips it.
  std::FILE* file = std::fopen(path, "w");
  if (!file) {
    std::fprintf(stderr, "QUENDEL_RECORD: cannot write %s\n", path);
    return nullptr;
  }
  std::fprintf(file, "# recorded input: FRAME EVENT ...\n");
  return std::unique_ptr<InputRecorder>(new InputRecorder(file));
}

InputRecorder::~InputRecorder() { std::fclose(file_); }

void InputRecorder::record(InputEvent event) {
  std::fprintf(file_, "%s\n", formatInputEvent(event).c_str());
  // Each line is flushed as it is written, so the file holds every event so far even if the
  // recorder is never destroyed.
  std::fflush(file_);
}

}  // namespace qd
