// Ogg Vorbis through libvorbisfile, reading from a ByteSource.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "sound/decoders.h"

namespace snd {
namespace {

// fread-style callback that returns whole items of `size` bytes. A size of 0 returns 0 before the
// division.
size_t readBytes(void* out, size_t size, size_t count, void* source) {
  if (size == 0) return 0;
  return static_cast<ByteSource*>(source)->read(out, size * count) / size;
}

// Returns 0 on success and -1 on failure. SEEK_CUR and SEEK_END positions are computed as in the
// MPEG reader.
int seekBytes(void* source, ogg_int64_t offset, int whence) {
  auto* bytes = static_cast<ByteSource*>(source);
  int64_t base = whence == SEEK_CUR ? bytes->tell() : whence == SEEK_END ? bytes->size() : 0;
  return bytes->seek(base + offset) ? 0 : -1;
}

long tellBytes(void* source) { return long(static_cast<ByteSource*>(source)->tell()); }

class VorbisSource final : public Source {
 public:
  explicit VorbisSource(std::unique_ptr<ByteSource> bytes) : bytes_(std::move(bytes)) {}
  ~VorbisSource() override {
    if (open_) ov_clear(&file_);
  }

  bool open() {
    // No close callback: bytes_ keeps the ByteSource and frees it after ov_clear has run in the
    // destructor.
    ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
    if (ov_open_callbacks(bytes_.get(), &file_, nullptr, 0, callbacks) != 0) return false;
    // Set only after a successful open, so the destructor calls ov_clear only on an initialised
    // file.
    open_ = true;
    vorbis_info* info = ov_info(&file_, -1);
    // More than 8 channels is refused because read() copies each frame into an 8-float array.
    if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1 || info->rate > 768000) return false;
    rate_ = int(info->rate);
    sourceChannels_ = info->channels;
    channels_ = foldedChannels(sourceChannels_);
    return true;
  }

  long read(float* out, long frames) override {
    long done = 0;
    while (done < frames && !failed_) {
      float** pcm = nullptr;
      int section = 0;
      // At most 4096 frames per call. `pcm` points to one array per channel, held by the library
      // until the next call.
      long got = ov_read_float(&file_, &pcm, int(std::min<long>(frames - done, 4096)), &section);
      if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
      if (got < 0) failed_ = true;
      // Zero means the end of the data. An error has already set failed_, which also stops the
      // loop.
      if (got <= 0) break;
      // The stream's channel count may change between chained sections: fold what comes.
      int ch = ov_info(&file_, -1)->channels;
      // Mono output keeps only the first channel, mono input fills both sides of a stereo pair,
      // and anything else goes through foldChannels.
      for (long f = 0; f < got; ++f) {
        float frame[8];
        for (int c = 0; c < ch && c < 8; ++c) frame[c] = pcm[c][f];
        if (channels_ == 1) out[done + f] = frame[0];
        else if (ch == 1) out[2 * (done + f)] = out[2 * (done + f) + 1] = frame[0];
        else foldChannels(frame, std::min(ch, 8), out + 2 * (done + f), 1);
      }
      done += got;
    }
    return done;
  }

  // Seeks to PCM sample 0; ov_pcm_seek returns 0 on success.
  bool rewind() override { return ov_pcm_seek(&file_, 0) == 0; }

 private:
  std::unique_ptr<ByteSource> bytes_;
  OggVorbis_File file_;
  bool open_ = false;
  int sourceChannels_ = 0;
};

}  // namespace

// Returns null when the stream cannot be opened or its header is out of range.
std::unique_ptr<Source> openVorbis(std::unique_ptr<ByteSource> bytes) {
  auto source = std::make_unique<VorbisSource>(std::move(bytes));
  if (!source->open()) return nullptr;
  return source;
}

}  // namespace snd
