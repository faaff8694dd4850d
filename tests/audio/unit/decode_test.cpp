// Decoding: every format of the fixtures gives the same sine; broken files, lying
// headers and malformed MIDI are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "sound/decoders.h"
#include "sound/song.h"
#include "sound/wav.h"
#include "tests/audio/unit/support.h"

using namespace audiotest;

namespace {

// Reads the whole fixture and decodes it to the end. ok is false when the read fails, no decoder
// opens for the name, or decodeAll fails; && stops early, so decodeAll runs only on an opened
// source.
snd::PcmData decodeFile(const std::string& name, bool* ok) {
  snd::PcmData pcm;
  auto bytes = snd::readWholeFile(fixture(name));
  auto source = bytes ? snd::openDecoder(std::make_unique<snd::MemorySource>(bytes), name) : nullptr;
  *ok = source && snd::decodeAll(*source, pcm);
  return pcm;
}

// Copies one channel out of interleaved frames: frame f of channel c sits at f × channels + c, so
// in stereo the right sample of frame 3 is index 7. The rate is kept so Signal::at maps seconds to
// the right index.
Signal channelOf(const snd::PcmData& pcm, int channel) {
  Signal s;
  s.rate = pcm.rate;
  for (long f = 0; f < pcm.frameCount(); ++f) s.samples.push_back(pcm.frames[size_t(f * pcm.channels + channel)]);
  return s;
}

struct Decoded {
  const char* file;
  int rate, channels;
  double seconds;  // with the tolerance below (coded formats pad their ends)
  // Allowed distance from kSineRms over 0.2–0.8 s: 0.002 for plain PCM, wider for 8-bit, IMA ADPCM
  // and the Ogg, MP3, MP2 and WMA fixtures.
  double rmsTolerance;
};

const Decoded kDecoded[] = {
    {"sine.wav", 44100, 1, 1.0, 0.002},   {"sine_u8.wav", 44100, 1, 1.0, 0.005},
    {"sine_s24.wav", 44100, 1, 1.0, 0.002}, {"sine_f32.wav", 44100, 1, 1.0, 0.002},
    {"sine_ima.wav", 44100, 1, 1.0, 0.01}, {"sine_22k.wav", 22050, 1, 1.0, 0.002},
    {"sine.raw", 44100, 1, 1.0, 0.002},   {"sine.ogg", 44100, 1, 1.0, 0.015},
    {"sine.mp3", 44100, 1, 1.0, 0.015},    {"sine.mp2", 44100, 1, 1.0, 0.015},
    {"sine.wma", 44100, 1, 1.0, 0.015},    {"sine_left.wav", 44100, 2, 1.0, 0.002},
};

TEST(Decode, EveryFormatGivesTheSine) {
  for (const Decoded& d : kDecoded) {
    SCOPED_TRACE(d.file);
    bool ok;
    snd::PcmData pcm = decodeFile(d.file, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(pcm.rate, d.rate);
    EXPECT_EQ(pcm.channels, d.channels);
    EXPECT_NEAR(double(pcm.frameCount()) / pcm.rate, d.seconds, 0.06);
    Signal left = channelOf(pcm, 0);
    // The 0.2–0.8 s window leaves out both ends, where padding would skew crossings and level; 1
    // Hz is the allowed frequency error.
    EXPECT_NEAR(frequency(left, 0.2, 0.8), 440.0, 1.0);
    EXPECT_NEAR(rms(left, 0.2, 0.8), kSineRms, d.rmsTolerance);
    if (d.channels == 2) {
      // The stereo fixture must keep its second channel below 0.001 RMS, so the sine may not
      // spread to both sides.
      EXPECT_LT(rms(channelOf(pcm, 1), 0.2, 0.8), 0.001);
    }
  }
}

TEST(Decode, BrokenFilesAreRefused) {
  const char* kBroken[] = {"bad_truncated.wav", "bad_lying.wav",   "bad_zero_channels.wav", "bad_zero_rate.wav",
                           "bad_empty.wav",     "bad_truncated.ogg", "bad_corrupt.ogg",     "bad_truncated.mp3",
                           "bad_garbage.mp3",   "bad_text.txt",    "tone.mid",             "tone.mod"};
  // Each file must fail both through decodeFile and through the engine's own loadSample; tone.mid
  // and tone.mod are listed because neither path may take a song as a sample.
  auto engine = pullEngine();
  for (const char* file : kBroken) {
    SCOPED_TRACE(file);
    bool ok;
    decodeFile(file, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(engine->loadSample(fixture(file), snd::kMode2D), nullptr);
  }
  // Song loading refuses truncated and corrupt modules and MIDI, a text file, a WAV sample and a
  // missing file.
  const char* kBrokenSongs[] = {"bad_truncated.mod", "bad_truncated.mid", "bad_corrupt.mid", "bad_text.txt", "sine.wav", "missing.mid"};
  for (const char* file : kBrokenSongs) {
    SCOPED_TRACE(file);
    EXPECT_EQ(engine->loadSong(fixture(file)), nullptr);
  }
}

// A WAV file assembled from chunks.
std::vector<uint8_t> wav(std::initializer_list<std::vector<uint8_t>> chunks) {
  // The RIFF size counts everything after its own eight bytes: 'WAVE' and every chunk with its pad
  // byte. A 16-byte fmt chunk and an 8-byte data chunk give 4 + 24 + 16 = 44.
  std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
  uint32_t size = uint32_t(body.size());
  std::memcpy(file.data() + 4, &size, 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}
// statedSize ~0u means the body's real size; any other value is written as it is, so a case can
// claim more bytes than the file holds. An odd body gets a pad byte its size does not count: LIST
// with 3 bytes becomes 8 + 3 + 1 = 12.
std::vector<uint8_t> chunk(const char* id, std::vector<uint8_t> body, uint32_t statedSize = ~0u) {
  std::vector<uint8_t> c(id, id + 4);
  uint32_t size = statedSize == ~0u ? uint32_t(body.size()) : statedSize;
  for (int i = 0; i < 4; ++i) c.push_back(uint8_t(size >> (8 * i)));
  c.insert(c.end(), body.begin(), body.end());
  if (body.size() & 1) c.push_back(0);
  return c;
}
// Lays out the 16-byte format body: tag, channels, rate, byte rate, block align, bits. The byte
// rate is written as zero, rate keeps its low three bytes and channels, align and bits their low
// byte, enough for every value in the table.
std::vector<uint8_t> fmt(int tag, int channels, int rate, int bits, int align) {
  return {uint8_t(tag), uint8_t(tag >> 8), uint8_t(channels), 0, uint8_t(rate), uint8_t(rate >> 8), uint8_t(rate >> 16), 0,
          0, 0, 0, 0, uint8_t(align), 0, uint8_t(bits), 0};
}

TEST(Decode, WavHeaderTable) {
  // Eight data bytes: 4 frames at 16-bit mono (align 2), 2 frames in stereo (align 4).
  const std::vector<uint8_t> pcm16(8, 0x10);
  // frames is checked only when loads is true. In 'ADPCM one block' the 8-byte block has a 4-byte
  // header whose sample is one frame, then 4 bytes of 4-bit codes, 8 frames more: 9. 'Six channels
  // folded' has 12 bytes at align 6: 2 frames.
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    bool loads;
    long frames;
  } cases[] = {
      {"plain 16-bit", wav({chunk("fmt ", fmt(1, 1, 8000, 16, 2)), chunk("data", pcm16)}), true, 4},
      {"stereo 16-bit", wav({chunk("fmt ", fmt(1, 2, 8000, 16, 4)), chunk("data", pcm16)}), true, 2},
      {"odd chunk padded", wav({chunk("fmt ", fmt(1, 1, 8000, 16, 2)), chunk("LIST", {1, 2, 3}), chunk("data", pcm16)}), true, 4},
      {"six channels folded", wav({chunk("fmt ", fmt(1, 6, 8000, 8, 6)), chunk("data", std::vector<uint8_t>(12, 128))}), true, 2},
      {"data before fmt", wav({chunk("data", pcm16), chunk("fmt ", fmt(1, 1, 8000, 16, 2))}), false, 0},
      {"no data", wav({chunk("fmt ", fmt(1, 1, 8000, 16, 2))}), false, 0},
      {"data size beyond the file", wav({chunk("fmt ", fmt(1, 1, 8000, 16, 2)), chunk("data", pcm16, 0xFFFFFFF0)}), false, 0},
      {"fmt size beyond the file", wav({chunk("fmt ", fmt(1, 1, 8000, 16, 2), 4000)}), false, 0},
      {"short fmt", wav({chunk("fmt ", {1, 0, 1, 0}), chunk("data", pcm16)}), false, 0},
      {"zero channels", wav({chunk("fmt ", fmt(1, 0, 8000, 16, 0)), chunk("data", pcm16)}), false, 0},
      {"nine channels", wav({chunk("fmt ", fmt(1, 9, 8000, 8, 9)), chunk("data", pcm16)}), false, 0},
      {"zero rate", wav({chunk("fmt ", fmt(1, 1, 0, 16, 2)), chunk("data", pcm16)}), false, 0},
      {"12-bit", wav({chunk("fmt ", fmt(1, 1, 8000, 12, 2)), chunk("data", pcm16)}), false, 0},
      {"block align lies", wav({chunk("fmt ", fmt(1, 1, 8000, 16, 7)), chunk("data", pcm16)}), false, 0},
      {"unknown encoding", wav({chunk("fmt ", fmt(0x55, 1, 8000, 16, 2)), chunk("data", pcm16)}), false, 0},
      {"ADPCM block too small", wav({chunk("fmt ", fmt(0x11, 1, 8000, 4, 2)), chunk("data", pcm16)}), false, 0},
      {"ADPCM index out of range", wav({chunk("fmt ", fmt(0x11, 1, 8000, 4, 8)), chunk("data", {0, 0, 200, 0, 0, 0, 0, 0})}), false, 0},
      {"ADPCM one block", wav({chunk("fmt ", fmt(0x11, 1, 8000, 4, 8)), chunk("data", {0, 0, 10, 0, 0x77, 0x77, 0x77, 0x77})}), true, 9},
      {"empty data", wav({chunk("fmt ", fmt(1, 1, 8000, 16, 2)), chunk("data", {})}), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case opens under the same name, so only the bytes decide the result.
    auto source = snd::openDecoder(std::make_unique<snd::MemorySource>(c.file.data(), c.file.size()), "x.wav");
    snd::PcmData pcm;
    const bool loads = source && snd::decodeAll(*source, pcm);
    EXPECT_EQ(loads, c.loads);
    if (loads) {
      EXPECT_EQ(pcm.frameCount(), c.frames);
    }
  }
}

TEST(Decode, MidiStructureTable) {
  // Builds a file with one MTrk chunk after a 6-byte MThd of format 0. tracks, division and the
  // track length are each written as one low byte, so each holds at most 255.
  auto midi = [](std::vector<uint8_t> track, int tracks = 1, int division = 96) {
    std::vector<uint8_t> b;
    b.reserve(22 + track.size());
    for (int byte : std::initializer_list<int>{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, tracks, 0, division, 'M', 'T', 'r', 'k', 0, 0, 0, int(track.size())})
      b.push_back(uint8_t(byte));
    for (uint8_t byte : track) b.push_back(byte);
    return b;
  };
  // A lone end-of-track event, for the cases that test only the header.
  const std::vector<uint8_t> end = {0x00, 0xFF, 0x2F, 0x00};
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    bool valid;
  } cases[] = {
      {"note on and off", midi({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}), true},
      {"running status", midi({0x00, 0x90, 60, 100, 0x60, 60, 0, 0x00, 0xFF, 0x2F, 0x00}), true},
      {"program change has one data byte", midi({0x00, 0xC0, 5, 0x00, 0xFF, 0x2F, 0x00}), true},
      {"system exclusive", midi({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x2F, 0x00}), true},
      {"no end of track", midi({0x00, 0x90, 60, 100}), true},
      {"data byte without status", midi({0x00, 60, 100, 0x00, 0xFF, 0x2F, 0x00}), false},
      {"delta time of five bytes", midi({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100}), false},
      {"meta length past the track", midi({0x00, 0xFF, 0x01, 0x40, 'a'}), false},
      {"note cut short", midi({0x00, 0x90, 60}), false},
      {"status byte as data", midi({0x00, 0x90, 0x90, 100}), false},
      {"real-time message", midi({0x00, 0xF8, 0x00, 0xFF, 0x2F, 0x00}), false},
      {"more tracks than chunks", midi(end, 2), false},
      {"division zero", midi(end, 1, 0), false},
      {"header only", std::vector<uint8_t>{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, false},
      {"header size lies", std::vector<uint8_t>{'M', 'T', 'h', 'd', 0x7F, 0, 0, 6, 0, 0, 0, 1, 0, 96}, false},
  };
  // A missing end of track still passes; a data byte with no status before it, a delta time over
  // four bytes, a meta length past the chunk, a cut note, a status in a data place, a real-time
  // byte, a track count above the chunks present, division zero and a wrong header size are
  // refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(snd::validMidi(c.file.data(), c.file.size()), c.valid);
  }
}

}  // namespace
