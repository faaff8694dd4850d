// What the keyboard offers other command modules (the console's line input).
#pragma once

namespace qd {

struct KeyPress {
  int code = 0;       // key number, 0 when no press was queued
  int character = 0;  // its character, 0 when it has none
};

// The next queued key press and its character (events are pumped first).
KeyPress nextKeyPress();
// Whether the key is held now.
bool keyIsDown(int code);

}  // namespace qd
