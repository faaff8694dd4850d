// The device model: hits, down flags and the press queue.
#include <gtest/gtest.h>

#include "gx/gxdevice.h"

namespace {

// A press sets the down flag and adds one hit. keyHit returns the hits counted since the last read
// and resets them, so the second read gives 0 while the key stays down until release.
TEST(Device, HeldKeyHitsOnceAndStaysDown) {
  gxDevice d;
  d.press(30);
  EXPECT_EQ(d.keyHit(30), 1);
  EXPECT_EQ(d.keyHit(30), 0);
  EXPECT_TRUE(d.keyDown(30));
  d.release(30);
  EXPECT_FALSE(d.keyDown(30));
}

// All 40 press and release pairs are counted as hits. nextPress returns queued codes until it
// gives 0, and the queue holds only 32 of them.
TEST(Device, CountsEveryPressButQueuesThirtyTwo) {
  gxDevice d;
  for (int i = 0; i < 40; ++i) d.press(57), d.release(57);
  EXPECT_EQ(d.keyHit(57), 40);
  int queued = 0;
  while (d.nextPress()) ++queued;
  EXPECT_EQ(queued, 32);
}

// flush drops the pending hits and the queued presses of both keys but keeps 42's down flag.
TEST(Device, FlushKeepsWhatIsHeld) {
  gxDevice d;
  d.press(42);
  d.press(30);
  d.release(30);
  d.flush();
  EXPECT_TRUE(d.keyDown(42));
  EXPECT_EQ(d.keyHit(42), 0);
  EXPECT_EQ(d.nextPress(), 0);
}

// Repeating a button's current state adds nothing, so two downs give one hit and one queued entry.
TEST(Device, ButtonsChangeOnlyOnTransitions) {
  gxDevice d;
  d.button(1, true);
  d.button(1, true);
  d.button(1, false);
  d.button(1, false);
  EXPECT_EQ(d.keyHit(1), 1);
  EXPECT_EQ(d.nextPress(), 1);
  EXPECT_EQ(d.nextPress(), 0);
}

// Codes -1, 256 and larger magnitudes are ignored by press and read as up with no hits. Axis
// indexes -1 and 32 read 0.
TEST(Device, CodesOutsideTheTableReadAsNothing) {
  gxDevice d;
  for (int code : {-1, 256, 100000, -100000}) {
    d.press(code);
    EXPECT_FALSE(d.keyDown(code));
    EXPECT_EQ(d.keyHit(code), 0);
  }
  EXPECT_EQ(d.nextPress(), 0);
  EXPECT_EQ(d.axis(-1), 0.0f);
  EXPECT_EQ(d.axis(32), 0.0f);
}

}  // namespace
