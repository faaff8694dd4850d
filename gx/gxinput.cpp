// gxInput over SDL2.
#include "gxinput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "frames.h"
#include "gxgraphics.h"
#include "gxruntime.h"
#include "input_replay.h"
#include "keymap.h"

namespace {

// Keyboard and mouse are fed by the event pump: bringing them up to date is pumping.
class PumpedDevice final : public gxDevice {
 public:
  void update() override {
    if (gxRuntime* rt = gxRuntime::instance()) rt->idle();
  }
};

// Indices into a device's axes array: joystick axes fill slots 0 to 7 and the hat takes slot 8.
constexpr int kAxisX = 0, kAxisY = 1, kAxisZ = 2, kAxisU = 3, kAxisV = 4, kAxisPitch = 5, kAxisYaw = 6,
              kAxisRoll = 7, kAxisHat = 8;
// The mouse wheel accumulates in axis 2 as a running total rather than a position.
constexpr int kMouseWheel = 2;
constexpr int kWheelDelta = 120;  // one notch

// SDL joystick axes in their order: x, y, z, rx, ry, rz, then the two sliders.
constexpr int kAxisSlots[] = {kAxisX, kAxisY, kAxisZ, kAxisPitch, kAxisYaw, kAxisRoll, kAxisU, kAxisV};

// Hat positions become degrees clockwise from up, in 45-degree steps; centred, or any value not
// listed, gives -1, which is also the hat's resting value after close().
float hatDegrees(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 45;
    case SDL_HAT_RIGHT: return 90;
    case SDL_HAT_RIGHTDOWN: return 135;
    case SDL_HAT_DOWN: return 180;
    case SDL_HAT_LEFTDOWN: return 225;
    case SDL_HAT_LEFT: return 270;
    case SDL_HAT_LEFTUP: return 315;
    default: return -1;
  }
}

}  // namespace

struct gxInput::Joystick final : gxDevice {
  SDL_Joystick* sdl = nullptr;
  int instanceId = -1;
  JoystickType type = kNoJoystick;

  void update() override {
    if (gxRuntime* rt = gxRuntime::instance()) rt->idle();
  }
  // Empties the port but leaves it in joysticks_, so its number stays reserved; buttons and axes
  // are cleared so the next device starts from rest, with the hat at -1.
  void close() {
    if (sdl) SDL_JoystickClose(sdl);
    sdl = nullptr;
    instanceId = -1;
    type = kNoJoystick;
    reset();
    for (float& a : axes) a = 0;
    axes[kAxisHat] = -1;
  }
};

gxInput::gxInput() : keyboard_(std::make_unique<PumpedDevice>()), mouse_(std::make_unique<PumpedDevice>()) {}

// Each open joystick is closed before the joystick and controller subsystems that open() started
// are shut down.
gxInput::~gxInput() {
  replay_.reset();
  for (auto& j : joysticks_) j->close();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

std::unique_ptr<gxInput> gxInput::open() {
  // Joystick events arrive even while the window is unfocused: a second player's pad
  // keeps working whichever window has the keyboard.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  std::unique_ptr<gxInput> input(new gxInput());
  std::string error;
  input->replay_ = qd::InputReplay::fromEnvironment(&error);
  // A non-empty error means the script could not be used; the half-built input is then destroyed,
  // and its destructor quits the subsystems started above.
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return nullptr;
  }
  // handleEvent() checks recorder_ for null, so recording is optional.
  input->recorder_ = qd::InputRecorder::fromEnvironment();
  // Attached joysticks arrive as device-added events on the first pump.
  return input;
}

gxDevice* gxInput::joystick(int port) {
  // A port that exists but whose device was removed also gives null; joystickType() reports
  // kNoJoystick for it.
  if (port < 0 || port >= int(joysticks_.size()) || joysticks_[size_t(port)]->type == kNoJoystick) return nullptr;
  return joysticks_[size_t(port)].get();
}

int gxInput::joystickType(int port) const {
  if (port < 0 || port >= int(joysticks_.size())) return kNoJoystick;
  return joysticks_[size_t(port)]->type;
}

gxInput::Joystick* gxInput::joystickByInstance(int instanceId) {
  for (auto& j : joysticks_)
    if (j->instanceId == instanceId) return j.get();
  return nullptr;
}

void gxInput::attachJoystick(int deviceIndex) {
  // A device already on a port is not attached twice, and a device that fails to open leaves every
  // port unchanged.
  if (joystickByInstance(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_Joystick* sdl = SDL_JoystickOpen(deviceIndex);
  if (!sdl) return;
  // A port keeps its number while its device is away; a new device takes the first
  // free port, so the other players' ports never move.
  Joystick* port = nullptr;
  for (auto& j : joysticks_)
    if (j->type == kNoJoystick) {
      port = j.get();
      break;
    }
  // With no free port a new one is appended, so the number of ports only grows.
  if (!port) {
    joysticks_.push_back(std::make_unique<Joystick>());
    port = joysticks_.back().get();
  }
  // Clears whatever the previous device left in this port's buttons and axes.
  port->close();
  port->sdl = sdl;
  port->instanceId = SDL_JoystickInstanceID(sdl);
  // Devices SDL recognises as game controllers become gamepads, others plain joysticks.
  port->type = SDL_IsGameController(deviceIndex) ? kGamepad : kJoystick;
}

void gxInput::detachJoystick(int instanceId) {
  if (Joystick* j = joystickByInstance(instanceId)) j->close();
}

// Modifiers come from the keyboard device's current down state, each counting if either of its two
// key codes is held.
int gxInput::characterOf(int key) {
  const gxDevice& k = *keyboard_;
  qd::Modifiers m;
  m.shift = k.isDown(42) || k.isDown(54);
  m.control = k.isDown(29) || k.isDown(157);
  m.alt = k.isDown(56) || k.isDown(184);
  return qd::characterOfKey(key, m);
}

gxInput::KeyPress gxInput::nextKeyPress() {
  // nextPress() gives 0 when nothing is queued; the character lookup is then skipped and both
  // fields are 0.
  int code = keyboard_->nextPress();
  return {code, code ? characterOf(code) : 0};
}

void gxInput::resetAll() {
  keyboard_->reset();
  mouse_->reset();
  for (auto& j : joysticks_) j->reset();
}

namespace {

// The open display's size and the window's client size: they differ in a scaled window.
struct DisplayGeometry {
  int width = 0, height = 0, clientWidth = 0, clientHeight = 0;
};

// Zero sizes when there is no runtime or open graphics, which callers treat as no display; a
// window reporting no client size falls back to the display size, so callers can divide by the
// client size whenever the display size is positive.
DisplayGeometry displayGeometry() {
  DisplayGeometry g;
  gxRuntime* rt = gxRuntime::instance();
  if (!rt || !rt->graphics()) return g;
  g.width = rt->graphics()->width();
  g.height = rt->graphics()->height();
  rt->clientSize(g.clientWidth, g.clientHeight);
  if (g.clientWidth <= 0 || g.clientHeight <= 0) g.clientWidth = g.width, g.clientHeight = g.height;
  return g;
}

}  // namespace

// Window coordinates to display coordinates (scaled, multiplying first), clamped to the
// display; without a display the mouse does not move.
void gxInput::mousePosition(int clientX, int clientY) {
  DisplayGeometry g = displayGeometry();
  if (g.width <= 0 || g.height <= 0) return;
  // Multiplying in 64 bits before dividing avoids overflow and keeps precision: a 640x480 display
  // in a 1280x960 window maps client x 700 to 700 * 640 / 1280 = 350.
  int x = int(int64_t(clientX) * g.width / g.clientWidth);
  int y = int(int64_t(clientY) * g.height / g.clientHeight);
  // Positions outside the window, reachable while the mouse is captured, are clamped: in that
  // example client x 1400 gives 700, stored as 639.
  mouse_->axes[kAxisX] = float(std::clamp(x, 0, g.width - 1));
  mouse_->axes[kAxisY] = float(std::clamp(y, 0, g.height - 1));
}

void gxInput::moveMouse(int x, int y) {
  // The device position changes even without a display or a focused window; only the system cursor
  // then stays put.
  mouse_->axes[kAxisX] = float(x);
  mouse_->axes[kAxisY] = float(y);
  DisplayGeometry g = displayGeometry();
  SDL_Window* window = SDL_GetMouseFocus();
  if (!window || g.width <= 0 || g.height <= 0) return;
  // The inverse of mousePosition(): display x 350 in that example goes to client x 350 * 1280 /
  // 640 = 700.
  SDL_WarpMouseInWindow(window, int(int64_t(x) * g.clientWidth / g.width), int(int64_t(y) * g.clientHeight / g.height));
}

void gxInput::beforePump() {
  if (replay_) replay_->play(qd::presentedFrames());
}

// Live input, written in the script format (joysticks numbered by port).
void gxInput::record(const void* raw) {
  using Kind = qd::InputEvent::Kind;
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  qd::InputEvent r;
  // Each event is stamped with the presented-frame count, the same clock beforePump() passes to
  // the replay.
  r.frame = qd::presentedFrames();
  // Maps an SDL instance id to its port number, or -1 when no port holds it; such events are not
  // recorded.
  auto port = [&](int instanceId) {
    for (size_t i = 0; i < joysticks_.size(); ++i)
      if (joysticks_[i]->instanceId == instanceId) return int(i);
    return -1;
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats and scancodes with no key number are skipped, as feed() ignores them.
      if (e.key.repeat || !(r.a = qd::keyFromScancode(e.key.keysym.scancode))) return;
      r.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
      break;
    case SDL_MOUSEMOTION:
      r.kind = Kind::MouseMove, r.a = e.motion.x, r.b = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Only left, right and middle, numbered 1 to 3 as in feed(), are recorded.
      r.a = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : e.button.button == SDL_BUTTON_MIDDLE ? 3 : 0;
      if (!r.a) return;
      r.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
      break;
    case SDL_MOUSEWHEEL:
      // Recorded in notches with the flipped direction undone, not the scaled amount feed() adds.
      r.kind = Kind::MouseWheel, r.a = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      break;
    case SDL_JOYDEVICEADDED:
      // Recorded after feed(), so the port attachJoystick() just chose is found; a is 1 for a game
      // controller.
      r.kind = Kind::JoyAttach, r.device = port(SDL_JoystickGetDeviceInstanceID(e.jdevice.which));
      r.a = SDL_IsGameController(e.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      // Recorded before feed(), while the port still holds the instance id that close() clears.
      r.kind = Kind::JoyDetach, r.device = port(e.jdevice.which);
      break;
    case SDL_JOYAXISMOTION:
      if (e.jaxis.axis >= 8) return;
      r.kind = Kind::JoyAxis, r.device = port(e.jaxis.which), r.a = e.jaxis.axis;
      // Same scaling as feed(): -32768 gives -1, 32767 gives 1, and 0 gives 32768 / 65535 * 2 - 1,
      // just above 0.
      r.value = (float(e.jaxis.value) + 32768.0f) / 65535.0f * 2.0f - 1.0f;
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      // SDL buttons 0 to 30 are recorded as 1 to 31, matching feed().
      if (e.jbutton.button >= 31) return;
      r.kind = e.type == SDL_JOYBUTTONDOWN ? Kind::JoyButtonDown : Kind::JoyButtonUp;
      r.device = port(e.jbutton.which), r.a = e.jbutton.button + 1;
      break;
    case SDL_JOYHATMOTION:
      if (e.jhat.hat != 0) return;
      r.kind = Kind::JoyHat, r.device = port(e.jhat.which), r.value = hatDegrees(e.jhat.value);
      break;
    default:
      return;
  }
  if (r.device >= 0) recorder_->record(r);
}

namespace {

// A keyboard or mouse event of the real devices, not one a script played.
bool fromRealDevice(const SDL_Event& e) {
  // Only the keyboard and mouse kinds count; joystick and other events give false, so they are
  // still handled while a script plays.
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID != qd::kScriptedWindowId;
    case SDL_MOUSEMOTION: return e.motion.windowID != qd::kScriptedWindowId;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID != qd::kScriptedWindowId;
    case SDL_MOUSEWHEEL: return e.wheel.windowID != qd::kScriptedWindowId;
    default: return false;
  }
}

}  // namespace

// Real keyboard and mouse events during a script return true, so the caller treats them as
// consumed though nothing is fed.
bool gxInput::handleEvent(const void* raw) {
  // While a script plays, it alone is the keyboard and the mouse.
  if (replay_ && fromRealDevice(*static_cast<const SDL_Event*>(raw))) return true;
  // A removal is recorded while its port is still known, everything else once fed.
  bool removal = static_cast<const SDL_Event*>(raw)->type == SDL_JOYDEVICEREMOVED;
  if (recorder_ && removal) record(raw);
  bool handled = feed(raw);
  // Events feed() does not handle are never recorded.
  if (recorder_ && handled && !removal) record(raw);
  return handled;
}

bool gxInput::feed(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_KEYDOWN:
      // Key repeats are ignored, so holding a key queues a single press.
      if (!e.key.repeat)
        if (int key = qd::keyFromScancode(e.key.keysym.scancode)) keyboard_->press(key);
      return true;
    case SDL_KEYUP:
      if (int key = qd::keyFromScancode(e.key.keysym.scancode)) keyboard_->release(key);
      return true;
    case SDL_MOUSEMOTION:
      mousePosition(e.motion.x, e.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Left, right, middle are buttons 1, 2, 3.
      int button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2
                 : e.button.button == SDL_BUTTON_MIDDLE ? 3 : 0;
      // Other buttons count as handled but change nothing, including the held count.
      if (!button) return true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouse_->button(button, down);
      // Floored at 0, so a release whose press the window never saw cannot make the count
      // negative.
      buttonsHeld_ = std::max(0, buttonsHeld_ + (down ? 1 : -1));
      // Keep receiving the mouse outside the window while a button is held.
      SDL_CaptureMouse(buttonsHeld_ > 0 ? SDL_TRUE : SDL_FALSE);
      // Button events carry a position too, so the mouse position follows them.
      mousePosition(e.button.x, e.button.y);
      return true;
    }
    case SDL_MOUSEWHEEL:
      // Added, not set: two notches up then one down leave the axis 120 higher; a flipped wheel's
      // sign is negated first.
      mouse_->axes[kMouseWheel] += float((e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * kWheelDelta);
      return true;
    case SDL_JOYDEVICEADDED:
      // which is a device index for an added event but an instance id for a removed one.
      attachJoystick(e.jdevice.which);
      return true;
    case SDL_JOYDEVICEREMOVED:
      detachJoystick(e.jdevice.which);
      return true;
    case SDL_JOYAXISMOTION:
      // Events from a device with no port are ignored; SDL axis 3 (rx), for example, lands in slot
      // 5, kAxisPitch, through kAxisSlots.
      if (Joystick* j = joystickByInstance(e.jaxis.which))
        if (e.jaxis.axis < std::size(kAxisSlots))
          j->axes[kAxisSlots[e.jaxis.axis]] = (float(e.jaxis.value) + 32768.0f) / 65535.0f * 2.0f - 1.0f;
      return true;
    case SDL_JOYHATMOTION:
      if (Joystick* j = joystickByInstance(e.jhat.which))
        if (e.jhat.hat == 0) j->axes[kAxisHat] = hatDegrees(e.jhat.value);
      return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (Joystick* j = joystickByInstance(e.jbutton.which))
        if (e.jbutton.button < 31) j->button(e.jbutton.button + 1, e.type == SDL_JOYBUTTONDOWN);
      return true;
    default:
      // Non-input events return false so the caller can handle them itself.
      return false;
  }
}
