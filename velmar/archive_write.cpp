// Building VLM archive entries and adding them to archive files.
#include <sys/stat.h>

#include "archive.h"
#include "jc.h"
#include "names.h"
#include "rc4.h"

namespace velmar {
namespace {

// Five bytes; appendEntries copies exactly these, leaving out the terminating NUL.
constexpr char kVelmarLine[] = "VLM\r\n";

// Low byte first: 0x01020304 becomes 04 03 02 01, the order loadU32 reads.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Only an archive that ends cleanly can take more entries: behind damage they would be lost.
const char* checkExistingArchive(const std::string& path) {
  FileSource file;
  if (!file.open(path)) return "cannot read the archive";
  // Read as a plain archive from offset 0, and the "VLM" line is required.
  ArchiveReader reader(file, false);
  if (!reader.start() || !reader.hasVelmarLine()) return "is not a velmar file";
  Entry entry;
  // The body is empty on purpose: the loop only walks to the end or to the first damage.
  while (reader.next(entry)) {
  }
  return reader.problem().empty() ? nullptr : "the archive is damaged";
}

}  // namespace

std::vector<uint8_t> buildEntry(std::string_view name, std::span<const uint8_t> data, std::string_view key,
                                bool encrypt, uint32_t& compressedSize) {
  std::vector<uint8_t> payload = jc::compress(data);
  compressedSize = uint32_t(payload.size());
  // An empty result from jc::compress means the data is stored as it is, and compressedSize is
  // then 0; a 100-byte file that compresses to 40 bytes is stored as 40 bytes with the packed flag
  // set.
  const bool packed = !payload.empty();
  if (!packed) payload.assign(data.begin(), data.end());
  if (encrypt) rc4Apply(key, payload);

  std::vector<uint8_t> entry;
  // 12 is the CR LF pair plus the 10 size and flag bytes.
  entry.reserve(name.size() + 12 + payload.size());
  const std::string scrambled = scrambleName(name);
  entry.insert(entry.end(), scrambled.begin(), scrambled.end());
  // CR LF ends the name line; readLine drops the CR.
  entry.push_back('\r');
  entry.push_back('\n');
  // The u32 cast relies on VLMAddFilePak having turned away data larger than UINT32_MAX.
  putU32(entry, uint32_t(data.size()));
  putU32(entry, uint32_t(payload.size()));
  entry.push_back(packed ? 1 : 0);
  entry.push_back(encrypt ? 1 : 0);
  entry.insert(entry.end(), payload.begin(), payload.end());
  return entry;
}

const char* appendEntries(const std::string& path, std::span<const uint8_t> entries) {
  struct stat st;
  // Any stat failure, not only a missing file, leads to creating a new archive with the "VLM" line
  // in front.
  if (::stat(path.c_str(), &st) != 0) {
    std::vector<uint8_t> archive(kVelmarLine, kVelmarLine + 5);
    archive.insert(archive.end(), entries.begin(), entries.end());
    return replaceFile(path, archive) ? nullptr : "cannot create the archive";
  }
  if (const char* problem = checkExistingArchive(path)) return problem;
  return appendToFile(path, entries) ? nullptr : "cannot write to the archive";
}

}  // namespace velmar
