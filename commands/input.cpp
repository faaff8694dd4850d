// The input module: keyboard, mouse and joystick commands over gxInput.
#include <memory>

#include "core/errors.h"
#include "core/registry.h"
#include "gx/gxinput.h"
#include "gx/gxruntime.h"
#include "gx/keymap.h"
#include "input_keys.h"

namespace qd {
namespace {

std::unique_ptr<gxInput> input;
// The last values the speed commands returned, and the direct-input flag (kept for
// programs that set and read it; input needs no separate device path here).
int lastMouseX = 0, lastMouseY = 0, lastMouseZ = 0;
bool directInput = false;

constexpr float kWheelNotch = 0.008333334f;  // 1/120
constexpr float kDirectionThreshold = 0.33333334f;

gxDevice& keyboard() { return input->keyboard(); }
gxDevice& mouse() { return input->mouse(); }

int characterOf(int key) {
  const gxDevice& k = keyboard();
  Modifiers m;
  m.shift = k.isDown(42) || k.isDown(54);
  m.control = k.isDown(29) || k.isDown(157);
  m.alt = k.isDown(56) || k.isDown(184);
  return characterOfKey(key, m);
}

// Waits for the next queued press of a device that `accept` maps to a non-zero
// result, pumping events and ending the program when its window was closed.
template <class Accept>
int waitForPress(gxDevice& device, Accept accept) {
  for (;;) {
    if (!gxRuntime::instance()->idle()) endProgram();
    if (int code = device.nextPress())
      if (int result = accept(code)) return result;
    if (!gxRuntime::instance()->delay(20)) endProgram();
  }
}

int bbKeyDown(int key) { return keyboard().keyDown(key); }
int bbKeyHit(int key) { return keyboard().keyHit(key); }
int bbGetKey() {
  int code = keyboard().nextPress();
  return code ? characterOf(code) : 0;
}
int bbWaitKey() { return waitForPress(keyboard(), characterOf); }
void bbFlushKeys() { keyboard().flush(); }

int bbMouseDown(int button) { return mouse().keyDown(button); }
int bbMouseHit(int button) { return mouse().keyHit(button); }
int bbGetMouse() { return mouse().nextPress(); }
int bbWaitMouse() { return waitForPress(mouse(), [](int code) { return code; }); }
int bbMouseX() { return int(mouse().axis(0)); }
int bbMouseY() { return int(mouse().axis(1)); }
int bbMouseZ() { return int(mouse().axis(2) * kWheelNotch); }

int speed(int now, int& last) {
  int result = now - last;
  last = now;
  return result;
}
int bbMouseXSpeed() { return speed(bbMouseX(), lastMouseX); }
int bbMouseYSpeed() { return speed(bbMouseY(), lastMouseY); }
int bbMouseZSpeed() { return speed(bbMouseZ(), lastMouseZ); }
void bbFlushMouse() { mouse().flush(); }
void bbMoveMouse(int x, int y) {
  lastMouseX = x;
  lastMouseY = y;
  input->moveMouse(x, y);
}

// A port out of range, or one whose device is away, reads as nothing.
gxDevice* joy(int port) { return input->joystick(port); }
float joyAxis(int port, int axis) {
  gxDevice* j = joy(port);
  return j ? j->axis(axis) : 0.0f;
}
int joyDirection(int port, int axis) {
  float v = joyAxis(port, axis);
  return v < -kDirectionThreshold ? -1 : v > kDirectionThreshold ? 1 : 0;
}

int bbJoyType(int port) { return input->joystickType(port); }
int bbJoyDown(int button, int port) { return joy(port) ? joy(port)->keyDown(button) : 0; }
int bbJoyHit(int button, int port) { return joy(port) ? joy(port)->keyHit(button) : 0; }
int bbGetJoy(int port) { return joy(port) ? joy(port)->nextPress() : 0; }
int bbWaitJoy(int port) {
  if (!joy(port)) return 0;
  return waitForPress(*joy(port), [](int code) { return code; });
}
float bbJoyX(int port) { return joyAxis(port, 0); }
float bbJoyY(int port) { return joyAxis(port, 1); }
float bbJoyZ(int port) { return joyAxis(port, 2); }
float bbJoyU(int port) { return joyAxis(port, 3); }
float bbJoyV(int port) { return joyAxis(port, 4); }
float bbJoyPitch(int port) { return joyAxis(port, 5) * 180.0f; }
float bbJoyYaw(int port) { return joyAxis(port, 6) * 180.0f; }
float bbJoyRoll(int port) { return joyAxis(port, 7) * 180.0f; }
int bbJoyHat(int port) { return joy(port) ? int(joyAxis(port, 8)) : 0; }
int bbJoyXDir(int port) { return joyDirection(port, 0); }
int bbJoyYDir(int port) { return joyDirection(port, 1); }
int bbJoyZDir(int port) { return joyDirection(port, 2); }
int bbJoyUDir(int port) { return joyDirection(port, 3); }
int bbJoyVDir(int port) { return joyDirection(port, 4); }
void bbFlushJoy() {
  for (int port = 0; port < input->joystickPorts(); ++port)
    if (gxDevice* j = joy(port)) j->flush();
}

void bbEnableDirectInput(int enable) {
  directInput = enable != 0;
  input->resetAll();
}
int bbDirectInputEnabled() { return directInput; }

}  // namespace

KeyPress nextKeyPress() {
  if (!input) return {};
  int code = keyboard().nextPress();
  return {code, code ? characterOf(code) : 0};
}

bool keyIsDown(int code) { return input && keyboard().keyDown(code); }

namespace {

const SymbolEntry kInputSymbols[] = {
    {"%KeyDown%key", QD_COMMAND(bbKeyDown)},
    {"%KeyHit%key", QD_COMMAND(bbKeyHit)},
    {"%GetKey", QD_COMMAND(bbGetKey)},
    {"%WaitKey", QD_COMMAND(bbWaitKey)},
    {"FlushKeys", QD_COMMAND(bbFlushKeys)},
    {"%MouseDown%button", QD_COMMAND(bbMouseDown)},
    {"%MouseHit%button", QD_COMMAND(bbMouseHit)},
    {"%GetMouse", QD_COMMAND(bbGetMouse)},
    {"%WaitMouse", QD_COMMAND(bbWaitMouse)},
    {"%MouseWait", QD_COMMAND(bbWaitMouse)},
    {"%MouseX", QD_COMMAND(bbMouseX)},
    {"%MouseY", QD_COMMAND(bbMouseY)},
    {"%MouseZ", QD_COMMAND(bbMouseZ)},
    {"%MouseXSpeed", QD_COMMAND(bbMouseXSpeed)},
    {"%MouseYSpeed", QD_COMMAND(bbMouseYSpeed)},
    {"%MouseZSpeed", QD_COMMAND(bbMouseZSpeed)},
    {"FlushMouse", QD_COMMAND(bbFlushMouse)},
    {"MoveMouse%x%y", QD_COMMAND(bbMoveMouse)},
    {"%JoyType%port=0", QD_COMMAND(bbJoyType)},
    {"%JoyDown%button%port=0", QD_COMMAND(bbJoyDown)},
    {"%JoyHit%button%port=0", QD_COMMAND(bbJoyHit)},
    {"%GetJoy%port=0", QD_COMMAND(bbGetJoy)},
    {"%WaitJoy%port=0", QD_COMMAND(bbWaitJoy)},
    {"%JoyWait%port=0", QD_COMMAND(bbWaitJoy)},
    {"#JoyX%port=0", QD_COMMAND(bbJoyX)},
    {"#JoyY%port=0", QD_COMMAND(bbJoyY)},
    {"#JoyZ%port=0", QD_COMMAND(bbJoyZ)},
    {"#JoyU%port=0", QD_COMMAND(bbJoyU)},
    {"#JoyV%port=0", QD_COMMAND(bbJoyV)},
    {"#JoyPitch%port=0", QD_COMMAND(bbJoyPitch)},
    {"#JoyYaw%port=0", QD_COMMAND(bbJoyYaw)},
    {"#JoyRoll%port=0", QD_COMMAND(bbJoyRoll)},
    {"%JoyHat%port=0", QD_COMMAND(bbJoyHat)},
    {"%JoyXDir%port=0", QD_COMMAND(bbJoyXDir)},
    {"%JoyYDir%port=0", QD_COMMAND(bbJoyYDir)},
    {"%JoyZDir%port=0", QD_COMMAND(bbJoyZDir)},
    {"%JoyUDir%port=0", QD_COMMAND(bbJoyUDir)},
    {"%JoyVDir%port=0", QD_COMMAND(bbJoyVDir)},
    {"FlushJoy", QD_COMMAND(bbFlushJoy)},
    {"EnableDirectInput%enable", QD_COMMAND(bbEnableDirectInput)},
    {"%DirectInputEnabled", QD_COMMAND(bbDirectInputEnabled)},
};

}  // namespace
}  // namespace qd

void input_link(qd::RegisterFn reg) { qd::registerTable(reg, qd::kInputSymbols); }

bool input_create() {
  qd::input = gxInput::open();
  if (!qd::input) return false;
  qd::lastMouseX = qd::lastMouseY = qd::lastMouseZ = 0;
  qd::directInput = false;
  gxRuntime::instance()->setInput(qd::input.get());
  return true;
}

void input_destroy() {
  gxRuntime::instance()->setInput(nullptr);
  qd::input.reset();
}
