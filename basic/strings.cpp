// String objects and the internals compiled code calls on them. The pool: objects come
// in blocks of 512, and released ones are recycled first in first out; blocks are never
// returned to the system. The internals are in this file with the pool so that each
// inlines its allocation and release: they are the hottest calls of any program. Each
// has a short inlined path for texts in their objects' own rooms and a called one for
// the rest.
#include "strings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "abi/internal_symbols.h"
#include "conversions.h"
#include "core/errors.h"
#include "core/registry.h"
#include "counters.h"

// Short constants are read in whole 16-byte blocks that may run past their terminator
// (see shortConstant), except under the address sanitizer, which rightly reports such
// reads, and without SSE2.
#if defined(__SANITIZE_ADDRESS__)
#define QD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QD_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SSE2__) && !defined(QD_ADDRESS_SANITIZER)
#define QD_READ_PAST_TERMINATORS 1
#else
#define QD_READ_PAST_TERMINATORS 0
#endif

namespace qd {
namespace {

// ---- The pool ----

constexpr int kBlockSize = 512;

// Free objects have no text (a null data pointer, which is how releasing everything
// tells them from live ones) and wait in a queue linked through `next`.
qdStr* freeHead = nullptr;
qdStr** freeTail = &freeHead;
std::vector<std::unique_ptr<qdStr[]>> blocks;

[[gnu::always_inline]] inline void enqueueFree(qdStr* s) {
  s->data = nullptr;
  s->next = nullptr;
  *freeTail = s;
  freeTail = &s->next;
}

// A new block's objects join the free queue (rarely: kept out of the allocation path).
[[gnu::noinline]] qdStr* addBlock() {
  blocks.push_back(std::make_unique<qdStr[]>(kBlockSize));
  qdStr* block = blocks.back().get();
  for (int i = 0; i < kBlockSize; ++i) enqueueFree(&block[i]);
  return freeHead;
}

[[gnu::always_inline]] inline bool inOwnRoom(const qdStr* s) { return s->data == s->local; }

// A new live object set to its own room; the caller writes its text.
[[gnu::always_inline]] inline qdStr* newObject() {
  qdStr* s = freeHead;
  if (!s) [[unlikely]]
    s = addBlock();
  freeHead = s->next;
  if (!freeHead) freeTail = &freeHead;
  s->data = s->local;
  s->capacity = qdStr::kLocalCapacity;
  ++basicCounters.liveStrings;
  return s;
}

// Release of an object whose text is known to be in its own room.
[[gnu::always_inline]] inline void releaseObject(qdStr* s) {
  enqueueFree(s);
  --basicCounters.liveStrings;
}

[[gnu::always_inline]] inline void release(qdStr* s) {
  if (!inOwnRoom(s)) std::free(s->data);
  releaseObject(s);
}

// ---- Texts in heap blocks ----

char* allocateText(uint32_t capacity) {
  char* text = static_cast<char*>(std::malloc(size_t(capacity) + 1));
  if (!text) std::abort();  // out of memory ends the process
  return text;
}

// Room for `needed` bytes, keeping the current text.
void reserve(qdStr* s, size_t needed) {
  if (needed <= s->capacity) return;
  constexpr size_t kMaxCapacity = UINT32_MAX - 1;
  if (needed > kMaxCapacity) std::abort();  // beyond any length the language can express
  size_t grown = std::max(needed, size_t(s->capacity) * 2);
  uint32_t capacity = uint32_t(grown > kMaxCapacity ? needed : grown);
  char* text = allocateText(capacity);
  std::memcpy(text, s->data, size_t(s->size) + 1);
  if (!inOwnRoom(s)) std::free(s->data);
  s->data = text;
  s->capacity = capacity;
}

// ---- Texts in their objects' own rooms ----
//
// A text in its object's own room is kept as whole 8-byte words, zero from the end of
// the text to the end of the word that holds it (which makes the terminator), and is
// written and read a whole word at a time. Each read of a word is then served straight
// from the one store that wrote it: a processor cannot serve a read from several
// pending stores, or from one that covers only part of it, without waiting for them to
// reach the cache, and short texts are read back within a few instructions of being
// written (a constant joined to a name, the name compared at once).
using Word = uint64_t;
constexpr size_t kWordBytes = sizeof(Word);

[[gnu::always_inline]] inline Word loadWord(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

[[gnu::always_inline]] inline void storeWord(char* p, Word w) { std::memcpy(p, &w, sizeof w); }

template <class Part>
[[gnu::always_inline]] inline Word loadEnds(const char* p, size_t n) {
  // Two overlapping parts of the same bytes: where they overlap, or-ing changes nothing.
  Part head, tail;
  std::memcpy(&head, p, sizeof head);
  std::memcpy(&tail, p + n - sizeof tail, sizeof tail);
  return Word(head) | Word(tail) << 8 * (n - sizeof tail);
}

// Word k of the n bytes at p (little-endian: the first byte lowest), zero past them,
// reading no byte outside them.
[[gnu::always_inline]] inline Word textWord(const char* p, size_t n, size_t k) {
  size_t at = k * kWordBytes;
  if (at + kWordBytes <= n) return loadWord(p + at);
  size_t left = n - at;
  if (left == 0) return 0;
  if (n >= kWordBytes) return loadWord(p + n - kWordBytes) >> 8 * (kWordBytes - left);
  if (left >= 4) return loadEnds<uint32_t>(p, left);
  if (left >= 2) return loadEnds<uint16_t>(p, left);
  return uint8_t(p[0]);
}

[[gnu::always_inline]] inline Word roomWord(const qdStr* s, size_t k) { return loadWord(s->local + k * kWordBytes); }

// Writes n bytes (at most the room's capacity), given word by word, as the whole text
// of an object in its own room.
template <class Words>
[[gnu::always_inline]] inline void fillRoom(qdStr* s, size_t n, Words word) {
  for (size_t k = 0; k <= n / kWordBytes; ++k) storeWord(s->local + k * kWordBytes, word(k));
  s->size = uint32_t(n);
}

// Appends n bytes, given word by word, to a text that stays in its own room.
template <class Words>
[[gnu::always_inline]] inline void appendToRoom(qdStr* s, size_t n, Words word) {
  size_t size = s->size, end = size + n;
  size_t j = size / kWordBytes;
  unsigned shift = 8 * (size % kWordBytes);
  Word carry = roomWord(s, j);  // the text's last bytes, zero after them
  for (size_t k = 0; k <= n / kWordBytes; ++k, ++j) {
    Word w = word(k);
    storeWord(s->local + j * kWordBytes, carry | w << shift);
    carry = w >> (63 - shift) >> 1;  // the bytes that spill into the next word (none at shift 0)
  }
  if (j <= end / kWordBytes) storeWord(s->local + j * kWordBytes, carry);
  s->size = uint32_t(end);
}

// Ends a text written byte by byte: zero to the end of its word in its own room, a
// terminator in a heap block.
void terminate(qdStr* s) {
  if (inOwnRoom(s)) std::memset(s->local + s->size, 0, kWordBytes - s->size % kWordBytes);
  else s->data[s->size] = '\0';
}

// ---- Operations ----

[[gnu::noinline]] void appendAny(qdStr* s, std::string_view text) {
  size_t end = s->size + text.size();
  if (inOwnRoom(s) && end <= qdStr::kLocalCapacity)
    return appendToRoom(s, text.size(), [text](size_t k) { return textWord(text.data(), text.size(), k); });
  reserve(s, end);
  std::memcpy(s->data + s->size, text.data(), text.size());
  s->size = uint32_t(end);
  terminate(s);
}

[[gnu::noinline]] qdStr* newLongText(std::string_view text) {
  qdStr* s = newObject();
  storeWord(s->local, 0);
  s->size = 0;
  appendAny(s, text);
  return s;
}

[[gnu::always_inline]] inline qdStr* newText(std::string_view text) {
  if (text.size() > qdStr::kLocalCapacity) return newLongText(text);
  qdStr* s = newObject();
  fillRoom(s, text.size(), [text](size_t k) { return textWord(text.data(), text.size(), k); });
  return s;
}

[[gnu::always_inline]] inline qdStr* copyOf(const qdStr* from) {
  if (!inOwnRoom(from)) return newText(from->view());
  qdStr* s = newObject();
  fillRoom(s, from->size, [from](size_t k) { return roomWord(from, k); });
  return s;
}

// A constant that fits in an object's own room, read with its terminator in two 16-byte
// blocks instead of a search for the terminator and then a copy; null for a longer one,
// or one too near the end of a memory page. The blocks may run past the terminator, but
// not past its page, so only into readable memory; the bytes from there are dropped.
[[gnu::always_inline]] inline qdStr* shortConstant(const char* text) {
#if QD_READ_PAST_TERMINATORS
  constexpr uintptr_t kPage = 4096, kBlock = sizeof(__m128i);
  static_assert(2 * kBlock == qdStr::kLocalCapacity + 1);
  if ((uintptr_t(text) & (kPage - 1)) > kPage - 2 * kBlock) return nullptr;
  auto block = [text](size_t i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i * kBlock)); };
  __m128i zero = _mm_setzero_si128();
  unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block(0), zero))) |
                   unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block(1), zero))) << kBlock;
  if (!zeros) return nullptr;
  unsigned size = unsigned(__builtin_ctz(zeros));
  qdStr* s = newObject();
  // The blocks are read again rather than kept across the allocation, which may call
  // out: they would go to the stack and back. Only the bytes before the terminator are
  // kept; the padding is zero, as everywhere in a room.
  __m128i sizes = _mm_set1_epi8(char(size));
  __m128i first = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m128i second = _mm_add_epi8(first, _mm_set1_epi8(char(kBlock)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(s->local), _mm_and_si128(block(0), _mm_cmplt_epi8(first, sizes)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(s->local + kBlock), _mm_and_si128(block(1), _mm_cmplt_epi8(second, sizes)));
  s->size = size;
  return s;
#else
  (void)text;
  return nullptr;
#endif
}

// Appends b's text to a's; b is left as it is.
[[gnu::always_inline]] inline void appendText(qdStr* a, const qdStr* b) {
  if (inOwnRoom(a) && inOwnRoom(b) && size_t(a->size) + b->size <= qdStr::kLocalCapacity)
    appendToRoom(a, b->size, [b](size_t k) { return roomWord(b, k); });
  else
    appendAny(a, b->view());
}

// -1, 0 or 1 as x orders before, with or after y: bytes compare as unsigned values,
// then the shorter text comes first.
int order(std::string_view x, std::string_view y) {
  size_t common = std::min(x.size(), y.size());
  if (int bytes = common ? std::memcmp(x.data(), y.data(), common) : 0) return bytes < 0 ? -1 : 1;
  return x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}

// The same for two texts in their own rooms, a word at a time. A difference found past
// the shorter text is a zero of its padding against a byte of the longer one: it orders
// the two as their lengths do.
[[gnu::always_inline]] inline int orderRooms(const qdStr* a, const qdStr* b) {
  size_t common = std::min(a->size, b->size);
  for (size_t i = 0; i < common; i += kWordBytes) {
    Word p = loadWord(a->local + i), q = loadWord(b->local + i);
    if (p == q) continue;
    unsigned bit = unsigned(__builtin_ctzll(p ^ q)) & ~7u;  // the first differing byte
    return uint8_t(p >> bit) < uint8_t(q >> bit) ? -1 : 1;
  }
  return a->size == b->size ? 0 : a->size < b->size ? -1 : 1;
}

}  // namespace

qdStr* strNew(std::string_view text) { return newText(text); }

void strAppend(qdStr* s, std::string_view text) { appendAny(s, text); }

qdStr* strSet(qdStr* s, std::string_view text) {
  if (!s) return strNew(text);
  if (text.size() > s->capacity) {
    s->size = 0;
    reserve(s, text.size());
  }
  std::memmove(s->data, text.data(), text.size());  // text may be a part of s itself
  s->size = uint32_t(text.size());
  terminate(s);
  return s;
}

void strRelease(qdStr* s) {
  if (s) release(s);
}

std::string strTake(qdStr* s) {
  if (!s) return {};
  std::string text = s->str();
  strRelease(s);
  return text;
}

void stringsReset() {
  // Objects of earlier runs stay in their blocks; all of them are free again.
  freeHead = nullptr;
  freeTail = &freeHead;
  for (auto& block : blocks)
    for (int i = 0; i < kBlockSize; ++i) {
      if (block[i].data && !inOwnRoom(&block[i])) std::free(block[i].data);
      enqueueFree(&block[i]);
    }
  basicCounters.liveStrings = 0;
}

void stringsReleaseAll() {
  for (auto& block : blocks)
    for (int i = 0; i < kBlockSize; ++i)
      if (block[i].data) release(&block[i]);
}

// The internal symbols. Each body is written once and inlined both into its plain
// function (for the runtime's own callers) and into the boundary compiled code calls,
// which then costs no call of its own.
namespace inlined {
namespace {

[[gnu::noinline]] qdStr* concatAny(qdStr* a, qdStr* b) {
  if (!a) return b ? b : newText({});
  if (b) {
    appendText(a, b);
    release(b);
  }
  return a;
}

[[gnu::noinline]] int compareAny(qdStr* a, qdStr* b) {
  int result = order(strView(a), strView(b));
  if (a) release(a);
  if (b) release(b);
  return result;
}

}  // namespace

[[gnu::always_inline]] inline qdStr* constant(const char* text) {
  if (qdStr* s = text ? shortConstant(text) : nullptr) return s;
  return newText(text ? std::string_view(text) : std::string_view());
}

[[gnu::always_inline]] inline qdStr* load(qdStr* const* variable) {
  return *variable ? copyOf(*variable) : newText({});
}

[[gnu::always_inline]] inline void store(qdStr** variable, qdStr* str) {
  qdStr* old = *variable;
  *variable = str;
  if (old && old != str) release(old);
}

[[gnu::always_inline]] inline void releaseOrNull(qdStr* str) {
  if (str) release(str);
}

[[gnu::always_inline]] inline qdStr* concat(qdStr* a, qdStr* b) {
  if (a && b && inOwnRoom(a) && inOwnRoom(b) && size_t(a->size) + b->size <= qdStr::kLocalCapacity) {
    appendToRoom(a, b->size, [b](size_t k) { return roomWord(b, k); });
    releaseObject(b);
    return a;
  }
  return concatAny(a, b);
}

[[gnu::always_inline]] inline int compare(qdStr* a, qdStr* b) {
  if (a && b && inOwnRoom(a) && inOwnRoom(b)) {
    int result = orderRooms(a, b);
    releaseObject(a);
    releaseObject(b);
    return result;
  }
  return compareAny(a, b);
}

[[gnu::always_inline]] inline int toInt(qdStr* str) {
  int value = textToInt(strView(str));
  if (str) release(str);
  return value;
}

// Two decimal digits, 00 to 99, the first in the low byte.
constexpr auto kDigitPairs = [] {
  std::array<uint16_t, 100> pairs{};
  for (unsigned i = 0; i < 100; ++i) pairs[i] = uint16_t(('0' + i / 10) | ('0' + i % 10) << 8);
  return pairs;
}();

// The decimal text of value (as intToText writes it), built in a register: the digits,
// from the last, go in two at a time below the ones before, so the first ends up lowest.
[[gnu::always_inline]] inline qdStr* fromInt(int value) {
  uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
  unsigned __int128 text = 0;
  size_t size = 0;
  for (; magnitude >= 100; magnitude /= 100, size += 2) text = text << 16 | kDigitPairs[magnitude % 100];
  if (magnitude >= 10) {
    text = text << 16 | kDigitPairs[magnitude];
    size += 2;
  } else {
    text = text << 8 | ('0' + magnitude);
    ++size;
  }
  if (value < 0) {
    text = text << 8 | '-';
    ++size;
  }
  static_assert(qdStr::kLocalCapacity >= 2 * kWordBytes - 1);  // 11 bytes at most
  qdStr* s = newObject();
  fillRoom(s, size, [text](size_t k) { return Word(text >> 64 * k); });
  return s;
}

[[gnu::always_inline]] inline float toFloat(qdStr* str) {
  float value = textToFloat(strView(str));
  if (str) release(str);
  return value;
}

[[gnu::always_inline]] inline qdStr* fromFloat(float value) { return newText(floatToText(value)); }

}  // namespace inlined

qdStr* qdStrConst(const char* text) { return inlined::constant(text); }
qdStr* qdStrLoad(qdStr* const* variable) { return inlined::load(variable); }
void qdStrStore(qdStr** variable, qdStr* str) { inlined::store(variable, str); }
void qdStrRelease(qdStr* str) { inlined::releaseOrNull(str); }
qdStr* qdStrConcat(qdStr* a, qdStr* b) { return inlined::concat(a, b); }
int qdStrCompare(qdStr* a, qdStr* b) { return inlined::compare(a, b); }
int qdStrToInt(qdStr* str) { return inlined::toInt(str); }
qdStr* qdStrFromInt(int value) { return inlined::fromInt(value); }
float qdStrToFloat(qdStr* str) { return inlined::toFloat(str); }
qdStr* qdStrFromFloat(float value) { return inlined::fromFloat(value); }

// Registered by the basic module: the boundaries are instantiated here, around the
// inlined bodies.
namespace {
const SymbolEntry kStringSymbols[] = {
    {abi::registeredName(abi::Internal::StrLoad), QD_COMMAND(inlined::load)},
    {abi::registeredName(abi::Internal::StrRelease), QD_COMMAND(inlined::releaseOrNull)},
    {abi::registeredName(abi::Internal::StrStore), QD_COMMAND(inlined::store)},
    {abi::registeredName(abi::Internal::StrCompare), QD_COMMAND(inlined::compare)},
    {abi::registeredName(abi::Internal::StrConcat), QD_COMMAND(inlined::concat)},
    {abi::registeredName(abi::Internal::StrToInt), QD_COMMAND(inlined::toInt)},
    {abi::registeredName(abi::Internal::StrFromInt), QD_COMMAND(inlined::fromInt)},
    {abi::registeredName(abi::Internal::StrToFloat), QD_COMMAND(inlined::toFloat)},
    {abi::registeredName(abi::Internal::StrFromFloat), QD_COMMAND(inlined::fromFloat)},
    {abi::registeredName(abi::Internal::StrConst), QD_COMMAND(inlined::constant)},
};
}  // namespace

std::span<const SymbolEntry> stringSymbols() { return kStringSymbols; }

}  // namespace qd
