// JC block decoder. Every read and every write is bounds-checked: blocks come from archives
// that may be damaged or hostile.
//
// Speed comes from keeping the bit buffer and the output pointer in local variables (byte
// stores could otherwise alias them and force reloads) and from reading past the end of the
// stream as zero words without checks: zeros decode as the end token, so the loop stops, and a
// stream that needed those zeros is reported as cut short afterwards.
#include <algorithm>
#include <array>
#include <cstring>

#include "jc.h"

namespace velmar::jc {
namespace {

// Gamma codes are pairs of a data bit and a "more" bit; one table step reads up to four pairs
// from the top 8 bits of the buffer.
struct GammaStep {
  uint8_t pairs, value, done;
};

constexpr auto kGammaSteps = [] {
  std::array<GammaStep, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    GammaStep step{0, 0, 0};
    while (step.pairs < 4 && !step.done) {
      const unsigned pair = (byte >> (6 - 2 * step.pairs)) & 3;
      step.value = uint8_t(step.value << 1 | pair >> 1);
      step.done = !(pair & 1);
      ++step.pairs;
    }
    table[byte] = step;
  }
  return table;
}();

const char* const kTruncated = "compressed data ends too early";
const char* const kOverrun = "compressed data is larger than its stated size";
const char* const kBeforeStart = "match before the start";

class Decoder {
 public:
  Decoder(std::span<const uint8_t> stream, uint32_t limit, std::vector<uint8_t>& out)
      : stream_(stream.size() / 4 * 4 + kPadding, 0), limit_(limit), out_(out) {
    // Only whole words belong to the stream; a partial last word is ignored.
    std::memcpy(stream_.data(), stream.data(), stream_.size() - kPadding);
    // Start from what the block can plausibly hold; grow from real output after that.
    out_.assign(std::min<size_t>(limit, std::max<size_t>(size_t(1) << 16, stream.size() * 8)), 0);
  }

  const char* run();
  uint32_t size() const { return size_; }

 private:
  bool grow(size_t needed);

  // The stream and zero words after it, so that reading ahead needs no bounds check; a stream
  // that needed more of them than that is cut short.
  static constexpr size_t kPadding = 32;
  std::vector<uint8_t> stream_;
  uint32_t limit_;
  uint32_t size_ = 0;
  std::vector<uint8_t>& out_;
};

bool Decoder::grow(size_t needed) {
  if (needed > limit_) return false;
  if (needed > out_.size()) out_.resize(std::min<size_t>(limit_, std::max(out_.size() * 2, needed)));
  return true;
}

const char* Decoder::run() {
  uint64_t bits = 0;  // unread bits at the top
  unsigned available = 0;
  const uint8_t* const begin = stream_.data();
  const uint8_t* const lastLoad = begin + stream_.size() - 4;
  const uint8_t* in = begin;
  bool ranOut = false;
  uint8_t* base = out_.data();
  uint8_t* op = base;
  uint8_t* capacityEnd = base + out_.size();
  uint32_t lastOffset = 1, offsetBase = 8, width = 0, bias = 0;
  const char* error = nullptr;

  auto refill = [&] {
    while (available <= 32) {
      uint32_t word = 0;
      if (in <= lastLoad) {
        std::memcpy(&word, in, 4);  // the host is little-endian
        in += 4;
      } else {
        ranOut = true;
      }
      bits |= uint64_t(word) << (32 - available);
      available += 32;
    }
  };
  auto take = [&](unsigned count) -> uint32_t {  // count <= 32
    if (available < count) refill();
    if (count == 0) return 0;
    const uint32_t value = uint32_t(bits >> (64 - count));
    bits <<= count;
    available -= count;
    return value;
  };
  auto gamma = [&]() __attribute__((always_inline)) -> uint32_t {
    uint32_t v = 1;
    for (;;) {
      if (available < 8) refill();
      const GammaStep step = kGammaSteps[bits >> 56];
      bits <<= 2 * step.pairs;
      available -= 2 * step.pairs;
      v = (v << step.pairs) | step.value;
      if (step.done || v >= 0x40000000u) return v;  // no real stream holds a larger length
    }
  };
  // Room for `count` more bytes of output; false past the header's size.
  auto room = [&](uint32_t count) __attribute__((always_inline)) -> bool {
    const size_t used = size_t(op - base);
    if (count > limit_ - used) return false;
    if (size_t(capacityEnd - op) >= count) return true;
    grow(used + count);
    base = out_.data();
    op = base + used;
    capacityEnd = base + out_.size();
    return true;
  };
  auto copy = [&](uint32_t offset, uint32_t length) __attribute__((always_inline)) -> const char* {
    if (offset == 0 || offset > size_t(op - base)) return kBeforeStart;
    if (!room(length)) return kOverrun;
    const uint8_t* src = op - offset;
    if (offset >= 8 && size_t(capacityEnd - op) >= size_t(length) + 16) {
      // Whole words; the last may write a few bytes beyond the match, still inside the buffer.
      std::memcpy(op, src, 8);
      std::memcpy(op + 8, src + 8, 8);
      for (uint32_t i = 16; i < length; i += 8) std::memcpy(op + i, src + i, 8);
    } else if (offset == 1) {
      std::memset(op, *src, length);
    } else {
      for (uint32_t i = 0; i < length; ++i) op[i] = src[i];
    }
    op += length;
    return nullptr;
  };

  for (;;) {
    if (in > lastLoad) {
      ranOut = true;
      break;
    }
    {  // keep more than 32 bits without a branch: the next word is always readable here
      uint32_t word;
      std::memcpy(&word, in, 4);
      const bool low = available <= 32;
      bits |= low ? uint64_t(word) << ((32 - available) & 63) : 0;
      in += low ? 4 : 0;
      available += low ? 32 : 0;
    }
    if (bits >> 63) {  // literal
      if (width == 0) {
        error = "literal before the literal width is set";
        break;
      }
      if (op == capacityEnd && !room(1)) {
        error = kOverrun;
        break;
      }
      const uint32_t value = uint32_t((bits << 1) >> (64 - width));
      bits <<= width + 1;
      available -= width + 1;
      *op++ = uint8_t(value + bias);
      continue;
    }
    if (bits >> 62) {  // 01: match with a gamma-coded offset
      bits <<= 2;
      available -= 2;
      const uint32_t g = gamma();
      uint32_t offset = lastOffset;
      if (g != 2) {
        const uint32_t low = take(offsetBase);
        const uint64_t wide = (uint64_t(g - 3) << offsetBase) | low;
        if (wide > 0xFFFFFFFFu) {
          error = "match offset out of range";
          break;
        }
        offset = uint32_t(wide);
      }
      uint32_t length = gamma();
      if (g != 2) {
        length += lengthBonus(offset);
        lastOffset = offset;
      }
      if ((error = copy(offset, length))) break;
      continue;
    }
    const bool oneByte = (bits >> 61) & 1;
    bits <<= 3;
    available -= 3;
    if (!oneByte) {  // 000: short match or control
      const uint32_t offset = take(7), count = take(2);
      if (offset != 0) {
        if ((error = copy(offset, count + 2))) break;
        lastOffset = offset;
      } else if (count == 0) {
        break;  // end of stream
      } else {
        offsetBase = take(count + 3);
        if (offsetBase > 31) {
          error = "offset base out of range";
          break;
        }
      }
      continue;
    }
    const uint32_t v = take(4);  // 001: one-byte match or control
    if (v == 1) {
      if (!room(1)) {
        error = kOverrun;
        break;
      }
      *op++ = 0;
    } else if (v >= 2) {
      if ((error = copy(v - 1, 1))) break;
    } else if (take(1)) {  // runs of 256 raw bytes
      do {
        if (!room(256)) {
          error = kOverrun;
          break;
        }
        for (int i = 0; i < 256; i += 4) {
          const uint32_t four = take(32);
          op[0] = uint8_t(four >> 24);
          op[1] = uint8_t(four >> 16);
          op[2] = uint8_t(four >> 8);
          op[3] = uint8_t(four);
          op += 4;
        }
      } while (take(1));
      if (error) break;
    } else {
      width = 7 + take(1);
      bias = width == 7 ? take(8) : 0;
    }
  }
  size_ = uint32_t(op - base);
  // Bits that came from past the end mean the stream was cut, whatever they decoded to.
  const uint64_t streamBits = uint64_t(stream_.size() - kPadding) * 8;
  if (ranOut || uint64_t(in - begin) * 8 - available > streamBits) return kTruncated;
  return error;
}

}  // namespace

const char* decode(std::span<const uint8_t> block, std::vector<uint8_t>& out) {
  out.clear();
  uint32_t size, stored;
  if (!readHeader(block, size, stored)) return "not a JC block";
  Decoder decoder(block.subspan(kHeaderSize), size, out);
  const char* error = decoder.run();
  if (!error && decoder.size() != size) error = "compressed data is shorter than its stated size";
  if (!error) {
    out.resize(size);
    if (stored != 0 && checksum(out) != stored) error = "checksum mismatch";
  }
  if (error) out.clear();
  return error;
}

}  // namespace velmar::jc
