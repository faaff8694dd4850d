// String objects: pooled, owned by exactly one holder, counted while live. A null
// string pointer is the empty string.
#pragma once

#include <string>
#include <string_view>

struct qdStr {
  std::string text;
  qdStr* next;  // links in the used or the free list
  qdStr* prev;
};

namespace qd {

// A new string object holding a copy of text.
qdStr* strNew(std::string_view text = {});
// Returns the object to the pool; null is ignored.
void strRelease(qdStr* str);
// The text of a string argument, which is released (commands own their arguments).
std::string strTake(qdStr* str);
// A string argument as a result to modify in place: the same object, or a new empty one for null.
inline qdStr* strOwn(qdStr* str) { return str ? str : strNew(); }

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
