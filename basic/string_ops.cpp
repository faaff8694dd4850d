// The string internals: creating, copying, storing, joining, comparing and converting
// string objects under the ownership rules (an argument string is consumed).
#include <algorithm>
#include <cstring>

#include "conversions.h"
#include "strings.h"

namespace qd {

qdStr* qdStrConst(const char* text) { return strNew(text ? std::string_view(text) : std::string_view()); }

qdStr* qdStrLoad(qdStr* const* variable) { return *variable ? strNew((*variable)->text) : strNew(); }

void qdStrStore(qdStr** variable, qdStr* str) {
  qdStr* old = *variable;
  *variable = str;
  if (old != str) strRelease(old);
}

void qdStrRelease(qdStr* str) { strRelease(str); }

qdStr* qdStrConcat(qdStr* a, qdStr* b) {
  if (!a) return b ? b : strNew();
  if (b) {
    a->text += b->text;
    strRelease(b);
  }
  return a;
}

int qdStrCompare(qdStr* a, qdStr* b) {
  std::string_view x = a ? std::string_view(a->text) : std::string_view("");
  std::string_view y = b ? std::string_view(b->text) : std::string_view("");
  // memcmp compares bytes as unsigned values, as the language does.
  int order = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
  int result = order != 0 ? (order < 0 ? -1 : 1) : x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
  strRelease(a);
  strRelease(b);
  return result;
}

int qdStrToInt(qdStr* str) {
  int value = str ? textToInt(str->text) : 0;
  strRelease(str);
  return value;
}

qdStr* qdStrFromInt(int value) { return strNew(intToText(value)); }

float qdStrToFloat(qdStr* str) {
  float value = str ? textToFloat(str->text) : 0.0f;
  strRelease(str);
  return value;
}

qdStr* qdStrFromFloat(float value) { return strNew(floatToText(value)); }

}  // namespace qd
