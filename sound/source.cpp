// Byte readers, format detection and channel folding shared by the decoders.
#include "sound/source.h"

#include <algorithm>
#include <cstring>

#include "os/files.h"

namespace snd {

// Provides byte sources behind one read/seek interface: MemorySource copies the bytes into a
// shared buffer and moves its own position through it, while FileSource wraps a stdio file whose
// size is measured once when it is opened. detectFormat picks a decoder format from signatures in
// the leading bytes, and only then from the file-name suffix. foldedChannels and foldChannels
// reduce decoded audio to at most two channels.
MemorySource::MemorySource(const uint8_t* data, size_t size)
    : bytes_(std::make_shared<const std::vector<uint8_t>>(data, data + size)) {}

size_t MemorySource::read(void* out, size_t count) {
  // seek and read both keep pos_ within 0..size(), so this never underflows.
  size_t left = size_t(size() - pos_);
  count = std::min(count, left);
  if (count) std::memcpy(out, bytes_->data() + pos_, count);
  pos_ += int64_t(count);
  return count;
}

bool MemorySource::seek(int64_t offset) {
  // An offset equal to the size is accepted: it stands at the end, and the next read returns 0.
  if (offset < 0 || offset > size()) return false;
  pos_ = offset;
  return true;
}

std::unique_ptr<FileSource> FileSource::open(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  // The size is found by seeking to the end and asking ftell, then the file is rewound. Each
  // failure closes the file.
  if (std::fseek(file, 0, SEEK_END) != 0) {
    std::fclose(file);
    return nullptr;
  }
  int64_t size = std::ftell(file);
  std::rewind(file);
  if (size < 0) {
    std::fclose(file);
    return nullptr;
  }
  return std::unique_ptr<FileSource>(new FileSource(file, size));
}

FileSource::~FileSource() { std::fclose(file_); }

// At the end of the file fread returns fewer bytes. The position is stdio's own.
size_t FileSource::read(void* out, size_t count) { return std::fread(out, 1, count, file_); }

bool FileSource::seek(int64_t offset) {
  if (offset < 0 || offset > size_) return false;
  return std::fseek(file_, long(offset), SEEK_SET) == 0;
}

int64_t FileSource::tell() const { return std::ftell(file_); }

std::shared_ptr<const std::vector<uint8_t>> readWholeFile(const std::string& path, size_t limit) {
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  // The limit is passed on unchanged, and any failure yields null.
  if (!qd::readWholeFile(path, *bytes, limit)) return nullptr;
  return bytes;
}

namespace {

bool endsWithIgnoringCase(const std::string& name, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (name.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = name[name.size() - n + i];
    // Only the name is lowercased, so table suffixes must be written in lowercase.
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

const uint8_t kAsfHeader[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

// Formats without a signature of their own, recognised by the file name.
struct NamedFormat {
  const char* suffix;
  Format format;
};
const NamedFormat kNamedFormats[] = {
    {".raw", Format::Raw}, {".mp3", Format::Mpeg}, {".mp2", Format::Mpeg}, {".mp1", Format::Mpeg},
    {".wma", Format::Asf}, {".asf", Format::Asf},
};

}  // namespace

// Signatures are tested before names, so a RIFF/WAVE file named ".mp3" is still read as WAV.
Format detectFormat(const uint8_t* head, size_t size, const std::string& name) {
  if (size >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return Format::Wav;
  if (size >= 4 && std::memcmp(head, "OggS", 4) == 0) return Format::Ogg;
  if (size >= 16 && std::memcmp(head, kAsfHeader, 16) == 0) return Format::Asf;
  if (size >= 3 && std::memcmp(head, "ID3", 3) == 0) return Format::Mpeg;
  // An MPEG audio frame header: 11 sync bits, a valid version, layer and bit rate.
  if (size >= 4 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x18) != 0x08 &&
      (head[1] & 0x06) != 0 && (head[2] & 0xF0) != 0xF0)
    return Format::Mpeg;
  // The suffix fallback ignores case: "TRACK.MP3" matches ".mp3".
  for (const NamedFormat& f : kNamedFormats)
    if (endsWithIgnoringCase(name, f.suffix)) return f.format;
  return Format::Unknown;
}

// Mono stays mono, and every other count becomes two.
int foldedChannels(int channels) { return channels == 1 ? 1 : 2; }

void foldChannels(const float* in, int inChannels, float* out, long frames) {
  if (inChannels <= 2) {
    // memmove, because out may be the same buffer as in.
    std::memmove(out, in, sizeof(float) * size_t(frames) * size_t(inChannels));
    return;
  }
  // Odd-numbered channels to the left, even-numbered to the right, averaged.
  const int left = (inChannels + 1) / 2, right = inChannels / 2;
  // With 5 channels, left is the sum of channels 0, 2 and 4 divided by 3, and right is the sum of
  // channels 1 and 3 divided by 2. Each output frame is written only after its input frame is
  // summed, and out index 2f never passes in index f*inChannels, so in-place use holds.
  for (long f = 0; f < frames; ++f) {
    const float* frame = in + f * inChannels;
    float l = 0, r = 0;
    for (int c = 0; c < inChannels; ++c) (c % 2 ? r : l) += frame[c];
    out[2 * f] = l / float(left);
    out[2 * f + 1] = r / float(right);
  }
}

}  // namespace snd
