// RC4 with the archive format's key schedule.
#include "rc4.h"

#include <array>
#include <utility>

namespace velmar {

// Builds the 256-byte state from the key, then XORs each data byte with the next keystream byte,
// so applying it twice with the same key restores the data.
void rc4Apply(std::string_view key, std::span<uint8_t> data) {
  std::array<uint8_t, 256> state;
  for (int i = 0; i < 256; ++i) state[i] = uint8_t(i);
  uint8_t j = 0;
  for (size_t i = 0; i < 256; ++i) {
    // For key "ab", positions 0, 1, 2 and 3 take 'a', 'b', 'a' and 'b'.
    const uint8_t keyByte = key.empty() ? 0 : uint8_t(key[i % key.size()]);
    j = uint8_t(j + state[i] + keyByte);
    std::swap(state[i], state[j]);
  }
  uint8_t a = 0, b = 0;
  for (uint8_t& byte : data) {
    a = uint8_t(a + 1);
    b = uint8_t(b + state[a]);
    std::swap(state[a], state[b]);
    byte ^= state[uint8_t(state[a] + state[b])];
  }
}

}  // namespace velmar
