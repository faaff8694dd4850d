// The key tables: SDL scan codes to key numbers, and key numbers to characters.
#include "keymap.h"

#include <SDL_scancode.h>

#include <array>

namespace qd {
namespace {

struct KeyPair {
  SDL_Scancode scancode;
  int key;
};

// The whole PC keyboard: main block, function keys, navigation, keypad, the system
// keys and the multimedia keys the numbering has.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5}, {SDL_SCANCODE_5, 6}, {SDL_SCANCODE_6, 7}, {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9}, {SDL_SCANCODE_9, 10}, {SDL_SCANCODE_0, 11}, {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13}, {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25}, {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35}, {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38}, {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41}, {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48}, {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50}, {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52}, {SDL_SCANCODE_SLASH, 53}, {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58}, {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62}, {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66}, {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70}, {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73}, {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78}, {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86}, {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_F13, 100}, {SDL_SCANCODE_F14, 101}, {SDL_SCANCODE_F15, 102},
    {SDL_SCANCODE_INTERNATIONAL2, 112}, {SDL_SCANCODE_INTERNATIONAL1, 115},
    {SDL_SCANCODE_INTERNATIONAL4, 121}, {SDL_SCANCODE_INTERNATIONAL5, 123},
    {SDL_SCANCODE_INTERNATIONAL3, 125}, {SDL_SCANCODE_KP_EQUALS, 141},
    {SDL_SCANCODE_AUDIOPREV, 144}, {SDL_SCANCODE_STOP, 149}, {SDL_SCANCODE_AUDIONEXT, 153},
    {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_MUTE, 160},
    {SDL_SCANCODE_CALCULATOR, 161}, {SDL_SCANCODE_AUDIOPLAY, 162}, {SDL_SCANCODE_AUDIOSTOP, 164},
    {SDL_SCANCODE_VOLUMEDOWN, 174}, {SDL_SCANCODE_VOLUMEUP, 176}, {SDL_SCANCODE_AC_HOME, 178},
    {SDL_SCANCODE_KP_COMMA, 179}, {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_RALT, 184}, {SDL_SCANCODE_PAUSE, 197}, {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, 200}, {SDL_SCANCODE_PAGEUP, 201}, {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_END, 207}, {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_INSERT, 210}, {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219}, {SDL_SCANCODE_RGUI, 220}, {SDL_SCANCODE_APPLICATION, 221},
    {SDL_SCANCODE_POWER, 222}, {SDL_SCANCODE_SLEEP, 223}, {SDL_SCANCODE_AC_SEARCH, 229},
    {SDL_SCANCODE_AC_BOOKMARKS, 230}, {SDL_SCANCODE_AC_REFRESH, 231}, {SDL_SCANCODE_AC_STOP, 232},
    {SDL_SCANCODE_AC_FORWARD, 233}, {SDL_SCANCODE_AC_BACK, 234}, {SDL_SCANCODE_COMPUTER, 235},
    {SDL_SCANCODE_MAIL, 236}, {SDL_SCANCODE_MEDIASELECT, 237},
};

// Holds both directions of kKeys as flat arrays, zero wherever the list has no entry. Every key
// listed is below 256, so each fits scancodeOf.
struct Tables {
  std::array<int, SDL_NUM_SCANCODES> keyOf{};
  std::array<int, 256> scancodeOf{};
  Tables() {
    for (const KeyPair& p : kKeys) {
      // A later pair for the same scan code or key would overwrite an earlier one.
      keyOf[p.scancode] = p.key;
      scancodeOf[p.key] = p.scancode;
    }
  }
};

// Built once, on first use. C++ makes the initialisation of a function-local static thread-safe.
const Tables& tables() {
  static const Tables t;
  return t;
}

// Characters of the keys 1..83 without and with Shift (US layout); 0 for none. The
// keypad's digit keys translate as the navigation keys they double as, and give none.
constexpr char kPlain[] = "\0\x1b" "1234567890-=\b\t" "qwertyuiop[]\r\0" "asdfghjkl;'`\0\\" "zxcvbnm,./\0*\0 ";
constexpr char kShifted[] = "\0\x1b" "!@#$%^&*()_+\b\t" "QWERTYUIOP{}\r\0" "ASDFGHJKL:\"~\0|" "ZXCVBNM<>?\0*\0 ";
// Keys 0..57 index kPlain and kShifted directly; above that, only keypad minus and plus carry a
// character.
constexpr int kLastCharacterKey = 57;  // Space
constexpr int kKeypadMinus = 74, kKeypadPlus = 78;

// A navigation key and the fixed character code it yields.
struct Special {
  int key, character;
};
// Home, End, Insert, Delete, PageUp, PageDown and the four arrows, by their numbers in kKeys, give
// fixed codes that are checked before Shift or Control apply.
constexpr Special kSpecial[] = {{199, 1}, {207, 2}, {210, 3}, {211, 4}, {201, 5},
                                {209, 6}, {200, 28}, {208, 29}, {205, 30}, {203, 31}};

// Control with a letter gives its control code; with [ \ ] the next three.
int controlCharacter(int plain) {
  // Letters give 1..26, so 'c' gives 3. Space and Escape stay as they are, Enter gives a line feed
  // and Backspace gives 127; other characters have no control form.
  if (plain >= 'a' && plain <= 'z') return plain - 'a' + 1;
  switch (plain) {
    case '[': return 27;
    case '\\': return 28;
    case ']': return 29;
    case ' ': return ' ';
    case '\r': return '\n';
    case '\b': return 127;
    case 0x1b: return 0x1b;
    default: return 0;
  }
}

}  // namespace

// Scan code 0, negative codes and codes past the table give 0, as do codes that kKeys leaves out.
int keyFromScancode(int scancode) {
  return scancode > 0 && scancode < SDL_NUM_SCANCODES ? tables().keyOf[size_t(scancode)] : 0;
}

// The other direction works the same way: keys outside 1..255, or missing from kKeys, give 0.
int scancodeFromKey(int key) { return key > 0 && key < 256 ? tables().scancodeOf[size_t(key)] : 0; }

// Order matters: the special navigation keys come first, then the key with bit 7 dropped, then the
// modifiers.
int characterOfKey(int key, Modifiers m) {
  if (key <= 0 || key > 255) return 0;
  for (const Special& s : kSpecial)
    if (s.key == key) return s.character;
  // Extended keys translate as their plain counterpart: keypad Enter as Enter, keypad / as /.
  int base = key & 0x7F;
  // Tracing keypad Enter: 156 & 0x7F is 28, Return's number in kKeys, so it reads Return's
  // entries; keypad / (181) becomes 53, the slash key.
  int plain = 0, shifted = 0;
  if (base <= kLastCharacterKey) {
    plain = static_cast<unsigned char>(kPlain[base]);
    shifted = static_cast<unsigned char>(kShifted[base]);
  } else if (base == kKeypadMinus || base == kKeypadPlus) {
    plain = shifted = base == kKeypadMinus ? '-' : '+';
  }
  // A key with no character returns 0 before any modifier is looked at.
  if (!plain) return 0;
  // Control takes precedence over Shift; Control together with Alt gives no character.
  if (m.control) return m.alt ? 0 : controlCharacter(plain);
  return m.shift ? shifted : plain;
}

}  // namespace qd
