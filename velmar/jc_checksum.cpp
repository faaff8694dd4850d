// The JC block checksum: an add-and-xor sum over the data's little-endian 32-bit words.
#include "jc.h"

#include <cstring>

namespace velmar::jc {

static uint32_t loadWord(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

static void mix(uint32_t& acc, uint32_t word) {
  acc += word;
  acc ^= ((word << 1) | (word >> 31)) + 1;
}

uint32_t checksum(std::span<const uint8_t> data) {
  if (data.size() < 4) return 0;
  uint32_t acc = 0;
  size_t i = 0;
  for (; i + 4 <= data.size(); i += 4) mix(acc, loadWord(data.data() + i));
  // A tail shorter than a word is summed as the data's final four bytes.
  if (i < data.size()) mix(acc, loadWord(data.data() + data.size() - 4));
  return acc;
}

bool readHeader(std::span<const uint8_t> block, uint32_t& size, uint32_t& storedChecksum) {
  if (block.size() < kHeaderSize || block[0] != 'J' || block[1] != 'C') return false;
  size = loadWord(block.data() + 2);
  storedChecksum = loadWord(block.data() + 6);
  return true;
}

}  // namespace velmar::jc
