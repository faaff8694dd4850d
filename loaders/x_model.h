// The .x file format as a tree of data objects: each has its template's name, an
// optional object name, its data members flattened in file order (numbers as doubles,
// strings apart), and its child objects and references to named objects in file order
// (a reference is a child with an empty type and the name it refers to). Templates are
// skipped. Text and binary files (version 0302 or 0303, 32- or 64-bit floats) read into
// the same tree; compressed files are refused. Kept apart from the entities so that the
// parser can be fuzzed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xfile {

struct Object {
  std::string type, name;
  std::vector<double> numbers;
  std::vector<std::string> strings;
  std::vector<Object> children;
};

// Objects nest at most this deep; a deeper file is refused.
inline constexpr int kMaxDepth = 64;

// The top-level data objects, or nullopt: a header that is not "xof 0302"/"xof 0303"
// with format "txt " or "bin ", unbalanced braces, a token cut by the end of the file,
// nesting deeper than kMaxDepth, or more numbers in all than the file has bytes.
std::optional<std::vector<Object>> parse(const uint8_t* data, size_t size);

}  // namespace xfile
