/*
 * Presses set the code's down flag, add one to its hit count and append it to a ring queue whose
 * free-running put_ and get_ counters are masked by kQueueSize - 1. Every query runs update()
 * first, then reads or consumes this state; flush() empties the hits and queue but keeps the down
 * flags.
 */
#include "gxdevice.h"

void gxDevice::press(int code) {
  if (!valid(code)) return;
  down_[code] = true;
  ++hits_[code];
  // A press that finds the queue full is counted but not queued.
  if (put_ - get_ < kQueueSize) queue_[put_++ & (kQueueSize - 1)] = code;
}

void gxDevice::release(int code) {
  if (valid(code)) down_[code] = false;
}

void gxDevice::button(int code, bool down) {
  // A report that repeats the current state is dropped, so a button held down counts as a single
  // hit.
  if (!valid(code) || down_[code] == down) return;
  if (down) press(code);
  else release(code);
}

void gxDevice::reset() {
  for (int i = 0; i < kCodes; ++i) down_[i] = false, hits_[i] = 0;
  put_ = get_ = 0;
}

void gxDevice::flush() {
  update();
  for (int& h : hits_) h = 0;
  put_ = get_ = 0;
}

bool gxDevice::keyDown(int code) {
  update();
  return valid(code) && down_[code];
}

int gxDevice::keyHit(int code) {
  update();
  if (!valid(code)) return 0;
  int n = hits_[code];
  hits_[code] = 0;
  return n;
}

int gxDevice::nextPress() {
  update();
  if (get_ == put_) return 0;
  return queue_[get_++ & (kQueueSize - 1)];
}

float gxDevice::axis(int index) {
  update();
  return index >= 0 && index < 32 ? axes[index] : 0.0f;
}
