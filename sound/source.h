// Byte readers and PCM sources: what every decoder and song renderer of the sound
// engine reads from and produces. Private to sound/.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace snd {

// Random-access bytes: a file being streamed or a file read wholly into memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `count` bytes; fewer only at the end.
  virtual size_t read(void* out, size_t count) = 0;
  virtual bool seek(int64_t offset) = 0;  // absolute; false when beyond the end
  virtual int64_t tell() const = 0;
  virtual int64_t size() const = 0;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {}
  MemorySource(const uint8_t* data, size_t size);  // copies
  size_t read(void* out, size_t count) override;
  bool seek(int64_t offset) override;
  int64_t tell() const override { return pos_; }
  int64_t size() const override { return int64_t(bytes_->size()); }
  const uint8_t* data() const { return bytes_->data(); }

 private:
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  int64_t pos_ = 0;
};

class FileSource final : public ByteSource {
 public:
  static std::unique_ptr<FileSource> open(const std::string& path);  // null when unreadable
  ~FileSource() override;
  size_t read(void* out, size_t count) override;
  bool seek(int64_t offset) override;
  int64_t tell() const override;
  int64_t size() const override { return size_; }

 private:
  FileSource(std::FILE* file, int64_t size) : file_(file), size_(size) {}
  std::FILE* file_;
  int64_t size_;
};

// The whole file (qd::readWholeFile), shared by the sounds decoded from it; null when it
// cannot be read (or is larger than `limit`).
std::shared_ptr<const std::vector<uint8_t>> readWholeFile(const std::string& path, size_t limit = size_t(1) << 30);

// Decoded PCM: interleaved float frames (-1..1) of one or two channels.
class Source {
 public:
  virtual ~Source() = default;
  int rate() const { return rate_; }
  int channels() const { return channels_; }
  // Reads up to `frames` frames; fewer only at the end of the data (0: ended).
  // A decoding error ends the data and sets failed().
  virtual long read(float* out, long frames) = 0;
  // Back to the first frame; false when the source cannot seek.
  virtual bool rewind() = 0;
  bool failed() const { return failed_; }

 protected:
  int rate_ = 0;
  int channels_ = 0;
  bool failed_ = false;
};

// Formats of encoded audio, told apart by content (raw by name only).
enum class Format { Unknown, Wav, Ogg, Mpeg, Asf, Raw };
Format detectFormat(const uint8_t* head, size_t size, const std::string& name);

// Frames of up to 8 channels folded into one or two (odd channels left, even right).
int foldedChannels(int channels);
void foldChannels(const float* in, int inChannels, float* out, long frames);

}  // namespace snd
