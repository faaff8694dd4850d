// JC block decoder. Every read and every write is bounds-checked: blocks come from archives
// that may be damaged or hostile.
#include "jc.h"

#include <algorithm>
#include <cstring>

namespace velmar::jc {
namespace {

// Extra length a match carries by the size of its offset: far matches must be longer to pay.
uint32_t lengthBonus(uint32_t offset) {
  if (offset >= 0x10000) return 3;
  if (offset >= 0x37FF) return 2;
  if (offset >= 0x27F) return 1;
  if (offset <= 127) return 4;
  return 0;
}

class BitReader {
 public:
  BitReader(const uint8_t* begin, const uint8_t* end) : next_(begin), end_(end) {}

  // False when the stream runs out. `count` is at most 32.
  bool read(unsigned count, uint32_t& value) {
    if (count == 0) {
      value = 0;
      return true;
    }
    if (available_ < count && !refill(count)) return false;
    value = uint32_t(bits_ >> (64 - count));
    bits_ <<= count;
    available_ -= count;
    return true;
  }

  bool bit(uint32_t& value) { return read(1, value); }

  // Interleaved gamma code: a data bit, then a bit that says whether another pair follows.
  bool gamma(uint32_t& value) {
    uint32_t v = 1;
    for (;;) {
      uint32_t pair;
      if (!read(2, pair)) return false;
      v = 2 * v + (pair >> 1);
      if (!(pair & 1)) break;
      if (v >= 0x40000000u) return false;  // no real stream holds a length this large
    }
    value = v;
    return true;
  }

 private:
  // Loads a word only when bits are needed, as the format's writers expect. Called with fewer
  // than `count` (at most 32) bits left, so one word is always enough.
  bool refill(unsigned count) {
    if (end_ - next_ < 4) return false;
    uint32_t word;
    std::memcpy(&word, next_, 4);  // the host is little-endian
    next_ += 4;
    bits_ |= uint64_t(word) << (32 - available_);
    available_ += 32;
    return available_ >= count;
  }

  uint64_t bits_ = 0;  // valid bits at the top
  unsigned available_ = 0;
  const uint8_t* next_;
  const uint8_t* end_;
};

class Output {
 public:
  Output(std::vector<uint8_t>& out, uint32_t limit, size_t blockSize) : out_(out), limit_(limit) {
    // Start from what the block can plausibly hold; grow from real output after that.
    out_.assign(std::min<size_t>(limit, std::max<size_t>(1 << 16, blockSize * 8)), 0);
  }

  bool reserve(uint32_t count) {
    if (count > limit_ - size_) return false;
    if (size_ + count > out_.size()) {
      const size_t grown = std::max<size_t>(out_.size() * 2, size_t(size_) + count);
      out_.resize(std::min<size_t>(grown, limit_));
    }
    return true;
  }

  void put(uint8_t byte) { out_[size_++] = byte; }

  // Copies `length` bytes from `offset` back; overlapping copies repeat the pattern.
  bool copy(uint32_t offset, uint32_t length) {
    if (offset == 0 || offset > size_ || !reserve(length)) return false;
    uint8_t* dst = out_.data() + size_;
    const uint8_t* src = dst - offset;
    if (offset >= length) {
      std::memcpy(dst, src, length);
    } else {
      for (uint32_t i = 0; i < length; ++i) dst[i] = src[i];
    }
    size_ += length;
    return true;
  }

  uint32_t size() const { return size_; }
  void finish() { out_.resize(size_); }

 private:
  std::vector<uint8_t>& out_;
  uint32_t limit_;
  uint32_t size_ = 0;
};

const char* kTruncated = "compressed data ends too early";
const char* kOverrun = "compressed data is larger than its stated size";

const char* decodeStream(BitReader& in, Output& out) {
  uint32_t lastOffset = 1, base = 8, width = 0, bias = 0;
  for (;;) {
    uint32_t b;
    if (!in.bit(b)) return kTruncated;
    if (b) {  // literal
      if (width == 0) return "literal before the literal width is set";
      uint32_t v;
      if (!in.read(width, v)) return kTruncated;
      if (!out.reserve(1)) return kOverrun;
      out.put(uint8_t(v + bias));
      continue;
    }
    if (!in.bit(b)) return kTruncated;
    if (b) {  // match with a gamma-coded offset
      uint32_t g, length;
      if (!in.gamma(g)) return kTruncated;
      uint32_t offset = lastOffset;
      if (g != 2) {
        uint32_t low;
        if (!in.read(base, low)) return kTruncated;
        const uint64_t wide = (uint64_t(g - 3) << base) | low;
        if (wide > 0xFFFFFFFFu) return "match offset out of range";
        offset = uint32_t(wide);
      }
      if (!in.gamma(length)) return kTruncated;
      if (g != 2) {
        length += lengthBonus(offset);
        lastOffset = offset;
      }
      if (!out.copy(offset, length)) return offset > out.size() || offset == 0 ? "match before the start" : kOverrun;
      continue;
    }
    if (!in.bit(b)) return kTruncated;
    if (!b) {  // short match or control
      uint32_t offset, count;
      if (!in.read(7, offset) || !in.read(2, count)) return kTruncated;
      if (offset != 0) {
        if (!out.copy(offset, count + 2)) return offset > out.size() ? "match before the start" : kOverrun;
        lastOffset = offset;
      } else if (count == 0) {
        return nullptr;  // end of stream
      } else {
        if (!in.read(count + 3, base)) return kTruncated;
        if (base > 31) return "offset base out of range";
      }
      continue;
    }
    uint32_t v;  // one-byte match or control
    if (!in.read(4, v)) return kTruncated;
    if (v == 1) {
      if (!out.reserve(1)) return kOverrun;
      out.put(0);
    } else if (v >= 2) {
      if (!out.copy(v - 1, 1)) return v - 1 > out.size() ? "match before the start" : kOverrun;
    } else {
      if (!in.bit(b)) return kTruncated;
      if (b) {  // runs of 256 raw bytes
        do {
          if (!out.reserve(256)) return kOverrun;
          for (int i = 0; i < 256; ++i) {
            uint32_t byte;
            if (!in.read(8, byte)) return kTruncated;
            out.put(uint8_t(byte));
          }
          if (!in.bit(b)) return kTruncated;
        } while (b);
      } else {
        if (!in.bit(b)) return kTruncated;
        width = 7 + b;
        bias = 0;
        if (width == 7 && !in.read(8, bias)) return kTruncated;
      }
    }
  }
}

}  // namespace

const char* decode(std::span<const uint8_t> block, std::vector<uint8_t>& out) {
  out.clear();
  uint32_t size, stored;
  if (!readHeader(block, size, stored)) return "not a JC block";
  BitReader in(block.data() + kHeaderSize, block.data() + block.size());
  Output output(out, size, block.size());
  if (const char* error = decodeStream(in, output)) {
    out.clear();
    return error;
  }
  if (output.size() != size) {
    out.clear();
    return "compressed data is shorter than its stated size";
  }
  output.finish();
  if (stored != 0 && checksum(out) != stored) {
    out.clear();
    return "checksum mismatch";
  }
  return nullptr;
}

}  // namespace velmar::jc
