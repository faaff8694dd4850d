// libFuzzer target over our own audio parsers and decoder front ends: the WAV reader
// (PCM, float, IMA ADPCM), raw data, the MIDI structure check, format detection and
// every decoder reached through our byte readers.
//   build-fuzz/bin/fuzz_audio -max_total_time=300 fuzz/audio/corpus
#include <cstddef>
#include <cstdint>
#include <memory>

#include "sound/decoders.h"
#include "sound/song.h"
#include "sound/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the reader; the rest is the file.
  const uint8_t mode = data[0];
  ++data;
  --size;
  snd::PcmData pcm;
  switch (mode % 4) {
    case 0: {
      auto source = snd::openWav(std::make_unique<snd::MemorySource>(data, size));
      if (source) snd::decodeAll(*source, pcm, size_t(1) << 22);
      break;
    }
    case 1: {
      auto source = snd::openRaw(std::make_unique<snd::MemorySource>(data, size), 44100);
      if (source) snd::decodeAll(*source, pcm, size_t(1) << 22);
      break;
    }
    case 2:
      snd::validMidi(data, size);
      break;
    default: {
      static const char* const kNames[] = {"a.wav", "a.ogg", "a.mp3", "a.wma"};
      auto source = snd::openDecoder(std::make_unique<snd::MemorySource>(data, size), kNames[(mode >> 2) % 4]);
      if (source) snd::decodeAll(*source, pcm, size_t(1) << 22);
      break;
    }
  }
  return 0;
}
