// Key numbering: the keyboard's keys as programs number them (the PC keyboard's scan
// codes, extended keys from 128 up: 199 Home, 200 Up, 203 Left …), and the characters
// that key presses give.
#pragma once

namespace qd {

// The key number of an SDL scan code, 0 for keys the numbering lacks.
int keyFromScancode(int sdlScancode);
// The SDL scan code of a key number, 0 when none.
int scancodeFromKey(int key);

struct Modifiers {
  bool shift = false, control = false, alt = false;
};
// The character a press of `key` gives with these modifiers held (US layout, Caps Lock
// and dead keys play no part), or 0. Navigation keys give their special codes: Home 1,
// End 2, Insert 3, Delete 4, Page Up 5, Page Down 6, Up 28, Down 29, Right 30, Left 31.
int characterOfKey(int key, Modifiers modifiers);

}  // namespace qd
