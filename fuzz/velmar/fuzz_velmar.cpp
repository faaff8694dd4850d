// Fuzz target: archive walking and entry loading, the JC decoder, and encoder round trips.
// Any crash, sanitizer report or failed round trip is a fault.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "archive.h"
#include "files.h"
#include "jc.h"

namespace {

// Bigger outputs are legitimate but only slow the fuzzer down.
constexpr uint32_t kMaxOutput = 1 << 20;

void walkArchive(std::span<const uint8_t> bytes, bool appended) {
  velmar::MemorySource source(bytes);
  velmar::ArchiveReader reader(source, appended);
  if (!reader.start()) return;
  velmar::Entry entry;
  for (int count = 0; count < 64 && reader.next(entry); ++count) {
    if (entry.unpackedSize > kMaxOutput) continue;
    std::vector<uint8_t> out;
    for (const char* key : {"", "key"})
      if (!reader.load(entry, key, out) && out.size() != entry.unpackedSize) std::abort();
  }
}

void decodeBlock(std::span<const uint8_t> bytes) {
  uint32_t size, check;
  if (!velmar::jc::readHeader(bytes, size, check) || size > kMaxOutput) return;
  std::vector<uint8_t> out;
  if (!velmar::jc::decode(bytes, out) && out.size() != size) std::abort();
}

void roundTrip(std::span<const uint8_t> bytes) {
  const std::vector<uint8_t> block = velmar::jc::encode(bytes);
  std::vector<uint8_t> out;
  if (velmar::jc::decode(block, out) || !std::equal(out.begin(), out.end(), bytes.begin(), bytes.end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  walkArchive(bytes, false);
  walkArchive(bytes, true);
  decodeBlock(bytes);
  if (size <= 1 << 16) roundTrip(bytes);
  return 0;
}
