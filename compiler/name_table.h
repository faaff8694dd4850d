// A hash table from short names to small integers, for the assembler's hot lookups
// (registers, mnemonics, labels: millions per large program). Open addressing over a
// power-of-two array, hashing eight bytes at a time; the keys are views whose text must
// outlive the table.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace qbc {

class NameTable {
 public:
  static constexpr int32_t kMissing = -1;

  explicit NameTable(size_t expected = 64) { slots_.resize(capacityFor(expected)); }

  void reserve(size_t expected) {
    if (capacityFor(expected) > slots_.size()) rehash(capacityFor(expected));
  }

  int32_t find(std::string_view key) const {
    uint32_t h = hash(key);
    size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.value == kMissing) return kMissing;
      if (s.hash == h && s.key == key) return s.value;
    }
  }

  // The value of `key`, first storing `value` when the key is new.
  int32_t insert(std::string_view key, int32_t value) { return insert(key, hash(key), value); }

 private:
  // The hash is kept to pass over most other keys without comparing their text, and to
  // grow the table without hashing again.
  struct Slot {
    std::string_view key;
    int32_t value = kMissing;
    uint32_t hash = 0;
  };

  int32_t insert(std::string_view key, uint32_t h, int32_t value) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.value == kMissing) {
        s = Slot{key, value, h};
        ++count_;
        return value;
      }
      if (s.hash == h && s.key == key) return s.value;
    }
  }

  static size_t capacityFor(size_t n) {
    size_t c = 16;
    while (c < 2 * n) c *= 2;
    return c;
  }

  static uint32_t hash(std::string_view s) {
    uint64_t h = s.size() * 0x9E3779B97F4A7C15ull;
    const char* p = s.data();
    size_t n = s.size();
    for (;; p += 8, n -= 8) {
      uint64_t w = 0;
      std::memcpy(&w, p, n < 8 ? n : 8);
      h = (h ^ w) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 29;
      if (n <= 8) return uint32_t(h);
    }
  }

  void grow() { rehash(slots_.size() * 2); }

  void rehash(size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    count_ = 0;
    for (const Slot& s : old)
      if (s.value != kMissing) insert(s.key, s.hash, s.value);
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace qbc
