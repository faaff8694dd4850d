// Opening encoded audio as a PCM source, and decoding a sample wholly into memory.
// Private to sound/.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sound/source.h"

namespace snd {

// A decoder for the bytes, chosen by content (raw by name); null when the format is
// unknown or the header is broken. `rawRate` is the rate of raw data.
std::unique_ptr<Source> openDecoder(std::unique_ptr<ByteSource> bytes, const std::string& name, int rawRate = 44100);

std::unique_ptr<Source> openVorbis(std::unique_ptr<ByteSource> bytes);
std::unique_ptr<Source> openMpeg(std::unique_ptr<ByteSource> bytes);
std::unique_ptr<Source> openAsf(std::unique_ptr<ByteSource> bytes);
// The sound track of a video file: the best audio stream of any container FFmpeg reads.
std::unique_ptr<Source> openMovieTrack(std::unique_ptr<ByteSource> bytes);

// A whole decoded sample.
struct PcmData {
  int rate = 0;
  int channels = 0;
  std::vector<float> frames;  // interleaved
  long frameCount() const { return channels ? long(frames.size() / size_t(channels)) : 0; }
};

// Decodes everything; false when the source fails, yields nothing, or exceeds
// `maxSamples` floats.
bool decodeAll(Source& source, PcmData& out, size_t maxSamples = size_t(1) << 27);

}  // namespace snd
