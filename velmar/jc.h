// The JC compressed block: packed entries of VLM archives are stored in this format.
//
// A block is a 10-byte header ("JC", the uncompressed size, a checksum of the uncompressed
// data) followed by a bit stream of literals and back-references read as little-endian 32-bit
// words, most significant bit first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmar::jc {

inline constexpr size_t kHeaderSize = 10;

// The length a match token leaves out of its gamma code, by the size of its offset: a
// far match must be longer to pay for its offset bits. The encoder subtracts it, the
// decoder adds it back, so both must use this one rule.
inline constexpr uint32_t lengthBonus(uint32_t offset) {
  if (offset >= 0x10000) return 3;
  if (offset >= 0x37FF) return 2;
  if (offset >= 0x27F) return 1;
  if (offset <= 127) return 4;
  return 0;
}

// Checksum stored in the header; 0 for data shorter than 4 bytes.
uint32_t checksum(std::span<const uint8_t> data);

// The uncompressed size a block's header announces, or nothing when it is no block.
bool readHeader(std::span<const uint8_t> block, uint32_t& size, uint32_t& storedChecksum);

// Decodes a whole block into `out`. Returns nullptr on success, else a short reason. Safe on
// any input: it never writes past the header's size, never reads past the block, and grows
// `out` only as far as real output goes, so a lying header cannot make it allocate.
const char* decode(std::span<const uint8_t> block, std::vector<uint8_t>& out);

// Encodes `data` (64 KB window) and always returns a valid block, however large. The header
// holds 32-bit sizes: `data` must be shorter than 4 GB.
std::vector<uint8_t> encode(std::span<const uint8_t> data);

// The block for `data`, or an empty vector when the block would not be smaller than the data
// (the caller then stores the bytes as they are).
std::vector<uint8_t> compress(std::span<const uint8_t> data);

}  // namespace velmar::jc
