// The input module: keyboard, mouse and joystick commands over gxInput.
#include <memory>

#include "core/errors.h"
#include "core/registry.h"
#include "gx/gxinput.h"
#include "gx/gxruntime.h"

namespace qd::commands::input {
namespace {

// Made by create and released by destroy. Every command dereferences it, so none may run unless
// create succeeded.
std::unique_ptr<gxInput> input;
// The last values the speed commands returned, and the direct-input flag (kept for
// programs that set and read it; input needs no separate device path here).
int lastMouseX = 0, lastMouseY = 0, lastMouseZ = 0;
// Reset by create; EnableDirectInput sets it and also resets the devices.
bool directInput = false;

// MouseZ scales the wheel axis by this, so a raw 240 reads as 2 and 100 truncates to 0.
constexpr float kWheelNotch = 0.008333334f;  // 1/120
constexpr float kDirectionThreshold = 0.33333334f;

gxDevice& keyboard() { return input->keyboard(); }
gxDevice& mouse() { return input->mouse(); }

int characterOf(int key) { return input->characterOf(key); }

// Waits for the next queued press of a device that `accept` maps to a non-zero
// result, pumping events and ending the program when its window was closed.
template <class Accept>
int waitForPress(gxDevice& device, Accept accept) {
  for (;;) {
    // The program ends if the runtime is not idle before a press is read, or if the 20 ms delay
    // fails.
    if (!gxRuntime::instance()->idle()) endProgram();
    if (int code = device.nextPress())
      if (int result = accept(code)) return result;
    if (!gxRuntime::instance()->delay(20)) endProgram();
  }
}

int KeyDown(int key) { return keyboard().keyDown(key); }
int KeyHit(int key) { return keyboard().keyHit(key); }
// Takes one queued press, so a later GetKey will not see it again. It returns 0 when the queue is
// empty.
int GetKey() {
  int code = keyboard().nextPress();
  return code ? characterOf(code) : 0;
}
int WaitKey() { return waitForPress(keyboard(), characterOf); }
void FlushKeys() { keyboard().flush(); }

int MouseDown(int button) { return mouse().keyDown(button); }
int MouseHit(int button) { return mouse().keyHit(button); }
int GetMouse() { return mouse().nextPress(); }
int WaitMouse() { return waitForPress(mouse(), [](int code) { return code; }); }
// The float axis is truncated toward zero.
int MouseX() { return int(mouse().axis(0)); }
int MouseY() { return int(mouse().axis(1)); }
int MouseZ() { return int(mouse().axis(2) * kWheelNotch); }

int speed(int now, int& last) {
  // The change since the last call of the same command. The first call after create returns the
  // position itself, because last starts at 0.
  int result = now - last;
  last = now;
  return result;
}
int MouseXSpeed() { return speed(MouseX(), lastMouseX); }
int MouseYSpeed() { return speed(MouseY(), lastMouseY); }
int MouseZSpeed() { return speed(MouseZ(), lastMouseZ); }
void FlushMouse() { mouse().flush(); }
void MoveMouse(int x, int y) {
  // Setting the last values to the target keeps the jump out of the next speed reading.
  lastMouseX = x;
  lastMouseY = y;
  input->moveMouse(x, y);
}

// A port out of range, or one whose device is away, reads as nothing.
gxDevice* joy(int port) { return input->joystick(port); }
// A missing joystick reads 0 on every axis, so the direction commands read 0 too.
float joyAxis(int port, int axis) {
  gxDevice* j = joy(port);
  return j ? j->axis(axis) : 0.0f;
}
int joyDirection(int port, int axis) {
  float v = joyAxis(port, axis);
  return v < -kDirectionThreshold ? -1 : v > kDirectionThreshold ? 1 : 0;
}

int JoyType(int port) { return input->joystickType(port); }
int JoyDown(int button, int port) { return joy(port) ? joy(port)->keyDown(button) : 0; }
int JoyHit(int button, int port) { return joy(port) ? joy(port)->keyHit(button) : 0; }
int GetJoy(int port) { return joy(port) ? joy(port)->nextPress() : 0; }
int WaitJoy(int port) {
  if (!joy(port)) return 0;
  return waitForPress(*joy(port), [](int code) { return code; });
}
float JoyX(int port) { return joyAxis(port, 0); }
float JoyY(int port) { return joyAxis(port, 1); }
float JoyZ(int port) { return joyAxis(port, 2); }
float JoyU(int port) { return joyAxis(port, 3); }
float JoyV(int port) { return joyAxis(port, 4); }
// Pitch, yaw and roll scale the axis by 180, so 0.5 reads as 90.
float JoyPitch(int port) { return joyAxis(port, 5) * 180.0f; }
float JoyYaw(int port) { return joyAxis(port, 6) * 180.0f; }
float JoyRoll(int port) { return joyAxis(port, 7) * 180.0f; }
// The hat value is truncated to int.
int JoyHat(int port) { return joy(port) ? int(joyAxis(port, 8)) : 0; }
int JoyXDir(int port) { return joyDirection(port, 0); }
int JoyYDir(int port) { return joyDirection(port, 1); }
int JoyZDir(int port) { return joyDirection(port, 2); }
int JoyUDir(int port) { return joyDirection(port, 3); }
int JoyVDir(int port) { return joyDirection(port, 4); }
void FlushJoy() {
  // Flushes each port the input reports, skipping ports with no device.
  for (int port = 0; port < input->joystickPorts(); ++port)
    if (gxDevice* j = joy(port)) j->flush();
}

void EnableDirectInput(int enable) {
  directInput = enable != 0;
  // Every device is reset whichever way the flag is set.
  input->resetAll();
}
int DirectInputEnabled() { return directInput; }

const SymbolEntry kInputSymbols[] = {
    {"%KeyDown%key", QD_COMMAND(KeyDown)},
    {"%KeyHit%key", QD_COMMAND(KeyHit)},
    {"%GetKey", QD_COMMAND(GetKey)},
    {"%WaitKey", QD_COMMAND(WaitKey)},
    {"FlushKeys", QD_COMMAND(FlushKeys)},
    {"%MouseDown%button", QD_COMMAND(MouseDown)},
    {"%MouseHit%button", QD_COMMAND(MouseHit)},
    {"%GetMouse", QD_COMMAND(GetMouse)},
    {"%WaitMouse", QD_COMMAND(WaitMouse)},
    {"%MouseWait", QD_COMMAND(WaitMouse)},
    {"%MouseX", QD_COMMAND(MouseX)},
    {"%MouseY", QD_COMMAND(MouseY)},
    {"%MouseZ", QD_COMMAND(MouseZ)},
    {"%MouseXSpeed", QD_COMMAND(MouseXSpeed)},
    {"%MouseYSpeed", QD_COMMAND(MouseYSpeed)},
    {"%MouseZSpeed", QD_COMMAND(MouseZSpeed)},
    {"FlushMouse", QD_COMMAND(FlushMouse)},
    {"MoveMouse%x%y", QD_COMMAND(MoveMouse)},
    {"%JoyType%port=0", QD_COMMAND(JoyType)},
    {"%JoyDown%button%port=0", QD_COMMAND(JoyDown)},
    {"%JoyHit%button%port=0", QD_COMMAND(JoyHit)},
    {"%GetJoy%port=0", QD_COMMAND(GetJoy)},
    {"%WaitJoy%port=0", QD_COMMAND(WaitJoy)},
    {"%JoyWait%port=0", QD_COMMAND(WaitJoy)},
    {"#JoyX%port=0", QD_COMMAND(JoyX)},
    {"#JoyY%port=0", QD_COMMAND(JoyY)},
    {"#JoyZ%port=0", QD_COMMAND(JoyZ)},
    {"#JoyU%port=0", QD_COMMAND(JoyU)},
    {"#JoyV%port=0", QD_COMMAND(JoyV)},
    {"#JoyPitch%port=0", QD_COMMAND(JoyPitch)},
    {"#JoyYaw%port=0", QD_COMMAND(JoyYaw)},
    {"#JoyRoll%port=0", QD_COMMAND(JoyRoll)},
    {"%JoyHat%port=0", QD_COMMAND(JoyHat)},
    {"%JoyXDir%port=0", QD_COMMAND(JoyXDir)},
    {"%JoyYDir%port=0", QD_COMMAND(JoyYDir)},
    {"%JoyZDir%port=0", QD_COMMAND(JoyZDir)},
    {"%JoyUDir%port=0", QD_COMMAND(JoyUDir)},
    {"%JoyVDir%port=0", QD_COMMAND(JoyVDir)},
    {"FlushJoy", QD_COMMAND(FlushJoy)},
    {"EnableDirectInput%enable", QD_COMMAND(EnableDirectInput)},
    {"%DirectInputEnabled", QD_COMMAND(DirectInputEnabled)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kInputSymbols); }

// Returns false without touching the runtime when no input opens. On success the speed baselines
// and flag start fresh and the runtime gets a non-owning pointer.
bool create() {
  input = gxInput::open();
  if (!input) return false;
  lastMouseX = lastMouseY = lastMouseZ = 0;
  directInput = false;
  gxRuntime::instance()->setInput(input.get());
  return true;
}

void destroy() {
  // The runtime's pointer is cleared before the device is released, so the runtime never holds a
  // freed input.
  gxRuntime::instance()->setInput(nullptr);
  input.reset();
}

}  // namespace qd::commands::input
