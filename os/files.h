// Whole-file reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace qd {

inline constexpr size_t kNoFileSizeLimit = std::numeric_limits<size_t>::max();

// Replaces out with the bytes of the regular file at path (used as given: resolve a
// program's path first). False, with out unspecified, when the path is no readable regular
// file, when it is larger than limit bytes (checked before anything is read), or when
// fewer bytes than its size could be read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t limit = kNoFileSizeLimit);
bool readWholeFile(const std::string& path, std::string& out, size_t limit = kNoFileSizeLimit);

}  // namespace qd
