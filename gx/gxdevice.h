// gxDevice: the state every input device keeps — which keys or buttons are down, how
// often each was pressed since it was last asked, a queue of the last presses, and up
// to 32 axes. Keyboard, mouse and joysticks share it; what feeds it differs.
#pragma once

#include <cstdint>

class gxDevice {
 public:
  static constexpr int kCodes = 256;
  static constexpr int kQueueSize = 32;

  virtual ~gxDevice() = default;

  // Brings the state up to date before a query (pumps events, polls a joystick).
  virtual void update() {}

  void press(int code);
  void release(int code);
  // A button report: a press or release only when the state changes.
  void button(int code, bool down);
  void reset();
  void flush();

  // Queries, each updating first. Codes outside 0..255 read as 0.
  bool keyDown(int code);
  int keyHit(int code);  // the count since the last call, which is then reset
  int nextPress();       // the next queued code, or 0
  float axis(int index);
  // The down flag as it stands, without updating.
  bool isDown(int code) const { return valid(code) && down_[code]; }

  float axes[32] = {};

 private:
  static bool valid(int code) { return code >= 0 && code < kCodes; }

  int hits_[kCodes] = {};
  bool down_[kCodes] = {};
  int queue_[kQueueSize] = {};
  uint32_t put_ = 0, get_ = 0;
};
