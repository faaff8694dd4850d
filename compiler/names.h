// Names are compared without regard to case; this is the one place that folds them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace qbc {

inline std::string lowerName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace qbc
