// String objects and the internals compiled code calls on them. The pool: objects come
// in blocks of 512, kept in a used list (live) and a free list (recycled, first in first
// out); blocks are never returned to the system. The internals are in this file with the
// pool so that each inlines its allocation and release: they are the hottest calls of
// any program.
#include "strings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "conversions.h"
#include "core/errors.h"
#include "core/registry.h"
#include "counters.h"

namespace qd {
namespace {

constexpr int kBlockSize = 512;

struct StringList {
  qdStr head{};

  StringList() { head.next = head.prev = &head; }
  void append(qdStr* s) {
    s->prev = head.prev;
    s->next = &head;
    head.prev->next = s;
    head.prev = s;
  }
  static void unlink(qdStr* s) {
    s->prev->next = s->next;
    s->next->prev = s->prev;
  }
  bool empty() const { return head.next == &head; }
  void clear() { head.next = head.prev = &head; }
};

StringList usedStrings, freeStrings;
std::vector<std::unique_ptr<qdStr[]>> blocks;

// A new block's objects join the free list (rarely: kept out of the allocation path).
[[gnu::noinline]] void addBlock() {
  blocks.push_back(std::make_unique<qdStr[]>(kBlockSize));
  qdStr* block = blocks.back().get();
  for (int i = 0; i < kBlockSize; ++i) freeStrings.append(&block[i]);
}

[[gnu::always_inline]] inline qdStr* allocate() {
  if (freeStrings.empty()) addBlock();
  qdStr* s = freeStrings.head.next;
  StringList::unlink(s);
  usedStrings.append(s);
  return s;
}

char* allocateText(uint32_t capacity) {
  char* text = static_cast<char*>(std::malloc(size_t(capacity) + 1));
  if (!text) std::abort();  // out of memory ends the process
  return text;
}

void freeText(qdStr* s) {
  if (s->data != s->local) std::free(s->data);
  s->data = s->local;
  s->capacity = qdStr::kLocalCapacity;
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
  freeText(s);
  s->data = text;
  s->capacity = capacity;
}

// Short copies inline, as two overlapping words: most texts of a program are a few
// bytes long, and a call into the C library costs more than the copy.
template <class Word>
[[gnu::always_inline]] inline void copyEnds(char* to, const char* from, size_t n) {
  Word head, tail;
  std::memcpy(&head, from, sizeof(Word));
  std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
  std::memcpy(to, &head, sizeof(Word));
  std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

[[gnu::always_inline]] inline void copyBytes(char* to, const char* from, size_t n) {
  if (n > 16) std::memcpy(to, from, n);
  else if (n >= 8) copyEnds<uint64_t>(to, from, n);
  else if (n >= 4) copyEnds<uint32_t>(to, from, n);
  else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// A new live object holding the empty text in its own room.
[[gnu::always_inline]] inline qdStr* newObject() {
  qdStr* s = allocate();
  s->data = s->local;
  s->capacity = qdStr::kLocalCapacity;
  s->size = 0;
  s->local[0] = '\0';
  ++basicCounters.liveStrings;
  return s;
}

[[gnu::always_inline]] inline void append(qdStr* s, std::string_view text) {
  if (s->size + text.size() > s->capacity) reserve(s, size_t(s->size) + text.size());
  copyBytes(s->data + s->size, text.data(), text.size());
  s->size += uint32_t(text.size());
  s->data[s->size] = '\0';
}

[[gnu::always_inline]] inline void release(qdStr* s) {
  if (s->data != s->local) std::free(s->data);
  StringList::unlink(s);
  freeStrings.append(s);
  --basicCounters.liveStrings;
}

}  // namespace

qdStr* strNew(std::string_view text) {
  qdStr* s = newObject();
  append(s, text);
  return s;
}

void strAppend(qdStr* s, std::string_view text) { append(s, text); }

qdStr* strSet(qdStr* s, std::string_view text) {
  if (!s) return strNew(text);
  if (text.size() > s->capacity) {
    freeText(s);
    s->size = 0;
    s->local[0] = '\0';
    reserve(s, text.size());
  }
  std::memmove(s->data, text.data(), text.size());  // text may be a part of s itself
  s->size = uint32_t(text.size());
  s->data[s->size] = '\0';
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
  // Objects of earlier runs stay in their blocks; both lists start empty again.
  usedStrings.clear();
  freeStrings.clear();
  for (auto& block : blocks)
    for (int i = 0; i < kBlockSize; ++i) freeStrings.append(&block[i]);
  basicCounters.liveStrings = 0;
}

void stringsReleaseAll() {
  while (!usedStrings.empty()) strRelease(usedStrings.head.next);
}

// The internal symbols.
qdStr* qdStrConst(const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  if (n > qdStr::kLocalCapacity) return strNew(std::string_view(text, n));
  qdStr* s = newObject();
  copyBytes(s->local, text, n);
  s->size = uint32_t(n);
  s->local[n] = '\0';
  return s;
}

qdStr* qdStrLoad(qdStr* const* variable) { return strNew(strView(*variable)); }

void qdStrStore(qdStr** variable, qdStr* str) {
  qdStr* old = *variable;
  *variable = str;
  if (old != str) strRelease(old);
}

void qdStrRelease(qdStr* str) { strRelease(str); }

qdStr* qdStrConcat(qdStr* a, qdStr* b) {
  if (!a) return b ? b : strNew();
  if (b) {
    append(a, b->view());
    release(b);
  }
  return a;
}

int qdStrCompare(qdStr* a, qdStr* b) {
  std::string_view x = strView(a), y = strView(b);
  // memcmp compares bytes as unsigned values, as the language does.
  int order = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
  int result = order != 0 ? (order < 0 ? -1 : 1) : x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
  if (a) release(a);
  if (b) release(b);
  return result;
}

int qdStrToInt(qdStr* str) {
  int value = textToInt(strView(str));
  strRelease(str);
  return value;
}

qdStr* qdStrFromInt(int value) { return strNew(intToText(value)); }

float qdStrToFloat(qdStr* str) {
  float value = textToFloat(strView(str));
  strRelease(str);
  return value;
}

qdStr* qdStrFromFloat(float value) { return strNew(floatToText(value)); }

// Registered by the basic module. The boundaries are instantiated here, next to the
// functions, so that each call inlines its function.
namespace {
const SymbolEntry kStringSymbols[] = {
    {"_qdStrLoad", QD_COMMAND(qdStrLoad)},
    {"_qdStrRelease", QD_COMMAND(qdStrRelease)},
    {"_qdStrStore", QD_COMMAND(qdStrStore)},
    {"_qdStrCompare", QD_COMMAND(qdStrCompare)},
    {"_qdStrConcat", QD_COMMAND(qdStrConcat)},
    {"_qdStrToInt", QD_COMMAND(qdStrToInt)},
    {"_qdStrFromInt", QD_COMMAND(qdStrFromInt)},
    {"_qdStrToFloat", QD_COMMAND(qdStrToFloat)},
    {"_qdStrFromFloat", QD_COMMAND(qdStrFromFloat)},
    {"_qdStrConst", QD_COMMAND(qdStrConst)},
};
}  // namespace

std::span<const SymbolEntry> stringSymbols() { return kStringSymbols; }

}  // namespace qd
