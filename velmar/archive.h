// VLM archives: a "VLM" line, then entries one after another up to the end of the file. Each
// entry is its scrambled name line, the unpacked and stored sizes (u32), the packed and
// encrypted flags (one byte each) and the stored data.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"

namespace velmar {

struct Entry {
  std::string name;
  uint32_t unpackedSize = 0;
  uint32_t storedSize = 0;
  uint8_t packed = 0;
  uint8_t encrypted = 0;
  uint64_t dataOffset = 0;
};

// Walks the entries of an archive. It trusts no field: a size, a flag or a name line that does
// not fit the file stops the walk as damaged instead of being followed.
class ArchiveReader {
 public:
  // `appended`: the archive sits inside a program file, at the offset its last 4 bytes hold.
  ArchiveReader(const ByteSource& source, bool appended);

  // Reads the first line. False when the archive's place cannot be found; `hasVelmarLine`
  // tells whether that line is "VLM".
  bool start();
  bool hasVelmarLine() const { return velmarLine_; }

  // The next entry; false at the end of the archive or when it is damaged.
  bool next(Entry& entry);
  // Why the walk stopped early, or "" when it reached the end cleanly.
  const std::string& problem() const { return problem_; }

  // The entry's file bytes: deciphered with `key` when encrypted, decompressed when packed.
  // Returns nullptr on success, else a short reason.
  const char* load(const Entry& entry, std::string_view key, std::vector<uint8_t>& out) const;

 private:
  bool fail(std::string why);
  bool readLine(std::string& line);

  const ByteSource& source_;
  bool appended_;
  uint64_t position_ = 0;
  uint64_t end_ = 0;
  bool velmarLine_ = false;
  std::string problem_;
};

// The bytes of one entry for `data` under `name`. `compressedSize` gets the packed block's size,
// or 0 when the data is stored as it is.
std::vector<uint8_t> buildEntry(std::string_view name, std::span<const uint8_t> data, std::string_view key,
                                bool encrypt, uint32_t& compressedSize);

// Adds finished entries to the archive at `path` (already resolved), creating it when it does
// not exist. An existing file must be an undamaged archive, else nothing is written. Returns
// nullptr on success, else a short reason.
const char* appendEntries(const std::string& path, std::span<const uint8_t> entries);

}  // namespace velmar
