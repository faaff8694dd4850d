// MPEG audio layers 1 to 3 through libmpg123, reading from a ByteSource.
#include <mpg123.h>

#include <algorithm>
#include <mutex>

#include "sound/decoders.h"

namespace snd {
namespace {

// Reader callback handed to libmpg123: `source` is the ByteSource given to mpg123_open_handle, and
// the byte count it returns is passed back as the library's signed size.
mpg123_ssize_t readBytes(void* source, void* out, size_t count) {
  return mpg123_ssize_t(static_cast<ByteSource*>(source)->read(out, count));
}

// Turns `whence` into an absolute position: SEEK_CUR counts from tell(), SEEK_END from size(),
// anything else from 0. For example, offset -10 with SEEK_END on a 1000-byte source seeks to 990
// and returns 990. A failed seek returns -1.
off_t seekBytes(void* source, off_t offset, int whence) {
  auto* bytes = static_cast<ByteSource*>(source);
  int64_t base = whence == SEEK_CUR ? bytes->tell() : whence == SEEK_END ? bytes->size() : 0;
  return bytes->seek(base + offset) ? off_t(bytes->tell()) : off_t(-1);
}

class MpegSource final : public Source {
 public:
  explicit MpegSource(std::unique_ptr<ByteSource> bytes) : bytes_(std::move(bytes)) {}
  ~MpegSource() override {
    if (handle_) {
      mpg123_close(handle_);
      mpg123_delete(handle_);
    }
  }

  bool open() {
    // call_once runs mpg123_init exactly once per process, even when several threads open files at
    // the same time.
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    handle_ = mpg123_new(nullptr, nullptr);
    if (!handle_) return false;
    // The quiet flag keeps the library from printing its own messages.
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate, mono or stereo, as floats: the library converts nothing else.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    // Every rate the library lists is allowed, with float output only, so the decoder's own rate
    // is accepted as it is.
    for (size_t i = 0; i < count; ++i) mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    // The reader must be replaced before the handle is opened. The null cleanup callback leaves
    // bytes_ owned by this object, which outlives the handle.
    if (mpg123_replace_reader_handle(handle_, readBytes, seekBytes, nullptr) != MPG123_OK) return false;
    if (mpg123_open_handle(handle_, bytes_.get()) != MPG123_OK) return false;
    long rate = 0;
    int channels = 0, encoding = 0;
    // Reads far enough to learn the first frame's format. The check below refuses anything that is
    // not 32-bit float mono or stereo.
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK) return false;
    if (rate < 1 || channels < 1 || channels > 2 || encoding != MPG123_ENC_FLOAT_32) return false;
    // The format is fixed from here on, so that frames keep their size.
    mpg123_format_none(handle_);
    mpg123_format(handle_, rate, channels, encoding);
    rate_ = int(rate);
    channels_ = channels;
    return true;
  }

  // mpg123_read works in bytes, so requests and results are converted from and to whole frames.
  // For stereo, 100 frames is 800 bytes, and 480 bytes read makes 60 frames. A partial count is
  // returned on end, on error (which also sets failed_) or when nothing arrives.
  long read(float* out, long frames) override {
    long done = 0;
    while (done < frames) {
      size_t got = 0;
      int result = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out + done * channels_),
                               size_t(frames - done) * size_t(channels_) * sizeof(float), &got);
      done += long(got / (sizeof(float) * size_t(channels_)));
      if (result == MPG123_NEW_FORMAT) continue;  // same format again (it is fixed above)
      if (result == MPG123_DONE) break;
      if (result != MPG123_OK) {
        failed_ = true;
        break;
      }
      if (got == 0) break;
    }
    return done;
  }

  // mpg123_seek returns the new sample offset, or a negative error code.
  bool rewind() override { return mpg123_seek(handle_, 0, SEEK_SET) >= 0; }

 private:
  std::unique_ptr<ByteSource> bytes_;
  mpg123_handle* handle_ = nullptr;
};

}  // namespace

// Returns null when open() fails; destroying the half-built source closes any handle it made.
std::unique_ptr<Source> openMpeg(std::unique_ptr<ByteSource> bytes) {
  auto source = std::make_unique<MpegSource>(std::move(bytes));
  if (!source->open()) return nullptr;
  return source;
}

}  // namespace snd
