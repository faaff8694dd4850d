// Key numbers and the characters their presses give.
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include "gx/keymap.h"

namespace {

// Each pair is checked both ways, so the two mappings must stay inverse for every listed key.
TEST(Keymap, MapsTheWholeKeyboardBothWays) {
  const std::pair<SDL_Scancode, int> cases[] = {
      {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_F12, 88},
      {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_KP_DIVIDE, 181},
      {SDL_SCANCODE_RALT, 184}, {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_LEFT, 203},
      {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_LGUI, 219}, {SDL_SCANCODE_APPLICATION, 221},
  };
  for (auto [scancode, key] : cases) {
    EXPECT_EQ(qd::keyFromScancode(scancode), key) << scancode;
    EXPECT_EQ(qd::scancodeFromKey(key), scancode) << key;
  }
  // Scancodes below 0 or at SDL_NUM_SCANCODES, and key numbers -1 or 256, map to 0 instead of
  // indexing past a table.
  EXPECT_EQ(qd::keyFromScancode(-5), 0);
  EXPECT_EQ(qd::keyFromScancode(SDL_NUM_SCANCODES), 0);
  EXPECT_EQ(qd::scancodeFromKey(256), 0);
  EXPECT_EQ(qd::scancodeFromKey(-1), 0);
}

// characterOfKey turns a key number and modifiers into a character. Cursor keys give 28 to 31, and
// Home gives 1. Shift changes 'a' to 'A' and '1' to '!'. Control with A gives 1, but adding Alt
// gives 0. Keys that give no character, such as Shift alone, F1 (59) and out-of-range numbers,
// return 0.
TEST(Keymap, CharactersOfPresses) {
  qd::Modifiers none, shift, control, controlAlt;
  shift.shift = true;
  control.control = true;
  controlAlt.control = controlAlt.alt = true;
  const struct {
    int key;
    qd::Modifiers modifiers;
    int character;
  } cases[] = {
      {203, none, 31}, {205, none, 30}, {200, none, 28}, {208, none, 29}, {199, none, 1}, {211, shift, 4},
      {42, none, 0},  // Shift alone
      {30, none, 'a'}, {30, shift, 'A'}, {30, control, 1}, {30, controlAlt, 0},
      {2, none, '1'}, {2, shift, '!'}, {28, none, 13}, {156, none, 13}, {181, none, '/'},
      {57, none, ' '}, {1, none, 27}, {14, none, 8}, {15, none, 9}, {41, shift, '~'},
      {71, none, 0},  // keypad 7 translates as Home without Num Lock
      {74, none, '-'}, {55, none, '*'}, {59, none, 0}, {300, none, 0}, {-3, none, 0},
  };
  // The key number is streamed on failure because the character alone does not identify the case.
  for (const auto& c : cases) EXPECT_EQ(qd::characterOfKey(c.key, c.modifiers), c.character) << c.key;
}

}  // namespace
