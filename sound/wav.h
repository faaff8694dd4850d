// Our own WAV and raw PCM readers: the RIFF parser, the sample-format conversions and
// IMA ADPCM. Private to sound/ (the fuzz target reaches them through decoders.h).
#pragma once

#include <memory>

#include "sound/source.h"

namespace snd {

struct WavFormat {
  enum Encoding { Pcm, Float, ImaAdpcm };
  Encoding encoding = Pcm;
  int channels = 0;
  int rate = 0;
  int bits = 0;           // per sample (4 for IMA ADPCM)
  int blockAlign = 0;     // bytes per frame, or per ADPCM block
  int framesPerBlock = 1; // 1, or the ADPCM block's frames
  int64_t dataOffset = 0;
  int64_t dataBytes = 0;
};

// Reads the RIFF chunks up to the data chunk. False for anything we do not play:
// unknown encodings, zero channels or rate, sizes that pass the end of the file.
bool parseWav(ByteSource& bytes, WavFormat& format);

// A decoder over a parsed WAV file; reads its data chunk progressively.
std::unique_ptr<Source> openWav(std::unique_ptr<ByteSource> bytes);
// Headerless 16-bit signed little-endian mono at `rate`.
std::unique_ptr<Source> openRaw(std::unique_ptr<ByteSource> bytes, int rate);

}  // namespace snd
