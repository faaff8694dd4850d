// Helpers shared by the velmar tests: a scratch folder and small file utilities.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmar_test {

using Bytes = std::vector<uint8_t>;

// A fresh folder under /tmp, removed with everything in it when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

Bytes bytesOf(std::string_view text);
Bytes readFile(const std::string& path);  // empty when missing
void writeFile(const std::string& path, const Bytes& data);
bool fileExists(const std::string& path);
void makeFolder(const std::string& path);

// Test data: pseudo-random bytes, and English-like prose made of a fixed word list.
Bytes randomBytes(size_t size, uint32_t seed);
Bytes prose(size_t size, uint32_t seed);

void putU32(Bytes& out, uint32_t value);

// One raw archive entry, written field by field as the format lays it out (name key 0xF5).
Bytes rawEntry(std::string_view name, uint32_t unpackedSize, uint32_t storedSize, uint8_t packed, uint8_t encrypted,
               const Bytes& data);

}  // namespace velmar_test
