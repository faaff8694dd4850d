// String objects: pooled, owned by exactly one holder, counted while live.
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

// Basic module create and destroy steps for strings: start empty; release what is left.
void stringsReset();
void stringsReleaseAll();

}  // namespace qd
