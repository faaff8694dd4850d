// File access for archives and extracted files. Paths given here are already resolved.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmar {

// Random-access bytes of an archive: a file, or memory for tests and fuzzing.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // False unless all `count` bytes at `offset` were read.
  virtual bool readAt(uint64_t offset, void* out, size_t count) const = 0;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint64_t size() const override { return bytes_.size(); }
  bool readAt(uint64_t offset, void* out, size_t count) const override;

 private:
  std::span<const uint8_t> bytes_;
};

class FileSource final : public ByteSource {
 public:
  FileSource() = default;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override;
  bool open(const std::string& path);  // false when it is no readable regular file
  uint64_t size() const override { return size_; }
  bool readAt(uint64_t offset, void* out, size_t count) const override;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// Makes `path` a file holding exactly `data`: writes a new file in the same folder and renames
// it over `path`. A symlink at `path` is replaced, never followed, and nothing of a longer old
// file survives. False when the file cannot be created.
bool replaceFile(const std::string& path, std::span<const uint8_t> data);

// Appends `data` to an existing file; on a failed write the file is cut back to its old length.
bool appendToFile(const std::string& path, std::span<const uint8_t> data);

}  // namespace velmar
