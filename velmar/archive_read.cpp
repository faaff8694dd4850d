// Walking and loading VLM archive entries.
#include <algorithm>
#include <cstring>
#include <string>

#include "archive.h"
#include "jc.h"
#include "names.h"
#include "rc4.h"

namespace velmar {
namespace {

// Readers give up once a line grows past this, so a file with no LF cannot build an ever-growing
// string; the check runs after each chunk of up to 256 bytes, so a line may reach a little beyond
// the limit before it fails.
constexpr size_t kMaxLineLength = 4096;  // far beyond any file name
// Two u32 sizes and two flag bytes: 4 + 4 + 1 + 1.
constexpr size_t kEntryFieldsSize = 10;

// Little-endian, the order putU32 writes: bytes 04 03 02 01 give 0x01020304.
uint32_t loadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

ArchiveReader::ArchiveReader(const ByteSource& source, bool appended) : source_(source), appended_(appended) {}

// Moving position_ to end_ makes every later next() return false at once without reading, while
// problem_ keeps the reason for problem().
bool ArchiveReader::fail(std::string why) {
  problem_ = std::move(why);
  position_ = end_;
  return false;
}

// For an appended archive of 1000 bytes whose last 4 bytes hold 600, end_ becomes 996 and the walk
// covers bytes 600 to 995.
bool ArchiveReader::start() {
  end_ = source_.size();
  position_ = 0;
  if (appended_) {
    uint8_t offset[4];
    if (end_ < 4 || !source_.readAt(end_ - 4, offset, 4)) return fail("no archive offset at the end of the file");
    end_ -= 4;  // the offset is not part of the archive
    position_ = loadU32(offset);
    // An offset equal to end_ passes here; readLine then fails with "archive ends inside a line".
    if (position_ > end_) return fail("the archive offset points past the end of the file");
  }
  std::string line;
  if (!readLine(line)) return false;
  // A missing "VLM" line is not a failure here; each caller decides whether it needs one.
  velmarLine_ = line == "VLM";
  return true;
}

// Reads up to LF and drops a CR before it.
bool ArchiveReader::readLine(std::string& line) {
  line.clear();
  char chunk[256];
  while (position_ < end_) {
    const size_t count = size_t(std::min<uint64_t>(sizeof chunk, end_ - position_));
    if (!source_.readAt(position_, chunk, count)) return fail("read error");
    const void* lf = std::memchr(chunk, '\n', count);
    // taken excludes the LF itself, so position_ stops on it and is stepped past it below.
    const size_t taken = lf ? size_t(static_cast<const char*>(lf) - chunk) : count;
    line.append(chunk, taken);
    position_ += taken;
    if (line.size() > kMaxLineLength) return fail("name line too long");
    if (lf) {
      ++position_;
      // "VLM\r\n" therefore reads as "VLM".
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
  }
  return fail("archive ends inside a line");
}

bool ArchiveReader::next(Entry& entry) {
  // Reaching end_ exactly, between entries, is the clean end: problem_ stays empty.
  if (position_ >= end_) return false;
  std::string scrambled;
  if (!readLine(scrambled)) return false;
  uint8_t fields[kEntryFieldsSize];
  // readLine leaves position_ no greater than end_, so this subtraction cannot wrap.
  if (end_ - position_ < kEntryFieldsSize || !source_.readAt(position_, fields, kEntryFieldsSize))
    return fail("archive ends inside an entry header");
  position_ += kEntryFieldsSize;
  // scrambleName is the same function buildEntry applies to the plain name when writing.
  entry.name = scrambleName(scrambled);
  entry.unpackedSize = loadU32(fields);
  entry.storedSize = loadU32(fields + 4);
  entry.packed = fields[8];
  entry.encrypted = fields[9];
  entry.dataOffset = position_;
  if (entry.packed > 1) return fail("entry \"" + entry.name + "\" has an unknown packed flag");
  // Only packed entries may have two different sizes; the encrypted byte is not checked, and load
  // treats any nonzero value as encrypted.
  if (!entry.packed && entry.storedSize != entry.unpackedSize)
    return fail("entry \"" + entry.name + "\" is stored but its two sizes differ");
  // Compared with the remaining length instead of adding to position_, so a huge storedSize cannot
  // overflow the sum.
  if (entry.storedSize > end_ - position_) return fail("entry \"" + entry.name + "\" is larger than the rest of the archive");
  position_ += entry.storedSize;
  return true;
}

const char* ArchiveReader::load(const Entry& entry, std::string_view key, std::vector<uint8_t>& out) const {
  std::vector<uint8_t> stored(entry.storedSize);
  if (!source_.readAt(entry.dataOffset, stored.data(), stored.size())) return "read error";
  // Deciphering comes before decompressing because buildEntry compresses first and encrypts
  // second.
  if (entry.encrypted) rc4Apply(key, stored);
  if (!entry.packed) {
    out = std::move(stored);
    return nullptr;
  }
  uint32_t size, check;
  // A wrong key yields a garbled header, which is why the encrypted case hints at the key.
  if (!jc::readHeader(stored, size, check)) return entry.encrypted ? "damaged compressed data (wrong key?)" : "damaged compressed data";
  if (size != entry.unpackedSize) return "compressed size disagrees with the entry";
  if (const char* error = jc::decode(stored, out)) return error;
  return nullptr;
}

}  // namespace velmar
