// Small helpers for the line-oriented readers of the compiler (declarations files, the
// assembler's text).
#pragma once

#include <string_view>

namespace qbc {

// `s` without leading blanks and trailing blanks or carriage return.
inline std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace qbc
