// String objects: pooled, owned by exactly one holder, counted while live. A null
// string pointer is the empty string.
#pragma once

#include <span>

#include "core/registry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One string object: short texts live inside it, longer ones in a heap block. The
// text is always followed by a NUL byte so that it can go to C functions as it is.
struct qdStr {
  static constexpr uint32_t kLocalCapacity = 31;

  char* data;         // `local` or a heap block; null while the object is free
  uint32_t size;
  uint32_t capacity;  // bytes data can hold before its terminator
  qdStr* next;        // the next object in the pool's free queue
  qdStr* prev;        // unused, kept for the record's size
  alignas(8) char local[kLocalCapacity + 1];  // written and read in whole 8-byte words

  std::string_view view() const { return {data, size}; }
  std::string str() const { return std::string(data, size); }
  const char* c_str() const { return data; }
};
static_assert(sizeof(qdStr) == 64 && offsetof(qdStr, size) == 8 && offsetof(qdStr, local) == 32);

namespace qd {

// The internals below as the basic module registers them, by signature.
std::span<const SymbolEntry> stringSymbols();

// A new string object holding a copy of text.
qdStr* strNew(std::string_view text = {});
// Returns the object to the pool; null is ignored.
void strRelease(qdStr* str);
// The text of a string argument, which is released (commands own their arguments).
std::string strTake(qdStr* str);
// Appends text to a string object.
void strAppend(qdStr* str, std::string_view text);
// A command's result in its argument's object: str (or a new object for null) now holds text.
qdStr* strSet(qdStr* str, std::string_view text);
// The text of a string, null being empty.
inline std::string_view strView(const qdStr* str) { return str ? str->view() : std::string_view(""); }

// Basic module create and destroy steps for strings: start empty; release what is left.
void stringsReset();
void stringsReleaseAll();

// The internal symbols compiled code calls (registered by the basic module).
qdStr* qdStrConst(const char* text);
qdStr* qdStrLoad(qdStr* const* variable);
void qdStrStore(qdStr** variable, qdStr* str);
void qdStrRelease(qdStr* str);
qdStr* qdStrConcat(qdStr* a, qdStr* b);
int qdStrCompare(qdStr* a, qdStr* b);
int qdStrToInt(qdStr* str);
qdStr* qdStrFromInt(int value);
float qdStrToFloat(qdStr* str);
qdStr* qdStrFromFloat(float value);

}  // namespace qd
