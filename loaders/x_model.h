// The .x file format as a tree of data objects: each has its template's name, an
// optional object name, its data members flattened in file order (numbers as doubles,
// strings apart), and its child objects and references to named objects in file order
// (a reference is a child with an empty type and the name it refers to). Templates are
// skipped. Text and binary files (version 0302 or 0303, 32- or 64-bit floats) read into
// the same tree, and so do their compressed forms ("tzip", "bzip"). Kept apart from the
// entities so that the parser can be fuzzed on its own.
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

// A compressed file may hold at most this many bytes once inflated.
inline constexpr size_t kMaxInflated = size_t(64) << 20;

// A compressed file ("xof 0303tzip0032" or "bzip") inflated: the same 16-byte header
// (the format left as it was), then the bytes its compressed blocks hold. After the header, a
// 32-bit size of the whole inflated file (header included); then blocks, each a 16-bit
// inflated size, a 16-bit packed size (counting what follows), "CK" and a deflate stream
// whose dictionary is the output before it. nullopt when the size is below 16 or above
// 16 + kMaxInflated, when a block is cut, lacks its signature, does not inflate to its
// size or would pass the whole size, or when the blocks do not add up to it.
std::optional<std::vector<uint8_t>> inflateMszip(const uint8_t* data, size_t size);

// The top-level data objects, or nullopt: a header that is not "xof 0302"/"xof 0303"
// with format "txt ", "bin ", "tzip" or "bzip" and floats "0032" or "0064", a
// compressed file that does not inflate, unbalanced braces, a token cut by the end of
// the file, nesting deeper than kMaxDepth, or more numbers in all than the file has
// bytes.
std::optional<std::vector<Object>> parse(const uint8_t* data, size_t size);

}  // namespace xfile
