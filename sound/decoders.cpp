// Decoder choice and whole-sample decoding.
#include "sound/decoders.h"

#include "sound/wav.h"

namespace snd {

// Sniffs up to 16 header bytes, then seeks back to 0 so the chosen decoder reads the stream from
// its start. A short input leaves the unread header bytes at zero. Returns null when the seek
// fails or the format is unknown.
std::unique_ptr<Source> openDecoder(std::unique_ptr<ByteSource> bytes, const std::string& name, int rawRate) {
  uint8_t head[16] = {};
  size_t got = bytes->read(head, sizeof head);
  if (!bytes->seek(0)) return nullptr;
  switch (detectFormat(head, got, name)) {
    case Format::Wav: return openWav(std::move(bytes));
    case Format::Ogg: return openVorbis(std::move(bytes));
    case Format::Mpeg: return openMpeg(std::move(bytes));
    case Format::Asf: return openAsf(std::move(bytes));
    case Format::Raw: return openRaw(std::move(bytes), rawRate);
    case Format::Unknown: break;
  }
  return nullptr;
}

// Grows the buffer by 8192 frames per pass, reads into the new tail, then trims it to what
// arrived. A short read ends the loop.
bool decodeAll(Source& source, PcmData& out, size_t maxSamples) {
  out.rate = source.rate();
  out.channels = source.channels();
  out.frames.clear();
  if (out.rate <= 0 || out.channels < 1 || out.channels > 2) return false;
  constexpr long kChunk = 8192;
  for (;;) {
    size_t at = out.frames.size();
    // The cap is checked before growing. Stereo adds 16384 floats per pass, so the default limit
    // of 2^27 floats allows about 8192 passes.
    if (at + size_t(kChunk * out.channels) > maxSamples) return false;
    out.frames.resize(at + size_t(kChunk * out.channels));
    long got = source.read(out.frames.data() + at, kChunk);
    out.frames.resize(at + size_t(got * out.channels));
    if (got < kChunk) break;
  }
  out.frames.shrink_to_fit();
  return !source.failed() && !out.frames.empty();
}

}  // namespace snd
