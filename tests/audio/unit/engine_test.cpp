// The engine on the pull output: resampling, volume and pan laws, click-free changes,
// pause, looping, priorities, 3D placement, streams, songs, and the WAV file output.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "tests/audio/unit/support.h"

using namespace audiotest;

namespace {

// Largest jump between neighbouring samples in the window; a click from an unramped change shows
// as a jump far above the sine's own slope. An empty or reversed window gives 0.
double largestStep(const Signal& s, double from, double to) {
  double step = 0;
  for (size_t i = s.at(from) + 1; i < s.at(to); ++i) step = std::max(step, double(std::fabs(s.samples[i] - s.samples[i - 1])));
  return step;
}

TEST(Engine, PlaysAtTheChannelFrequency) {
  struct Case {
    const char* file;
    int hertz;  // 0: the sample's own
    // 440 scaled by the playback rate over the fixture's own: 440 × 88200 / 44100 = 880, 440 ×
    // 33075 / 44100 = 330, and the 22,050 Hz fixture at 44,100 gives 880. The level must stay
    // kSineRms at any rate.
    double expected;
  } cases[] = {{"sine.wav", 0, 440}, {"sine_22k.wav", 0, 440}, {"sine.wav", 88200, 880}, {"sine.wav", 33075, 330},
               {"sine_22k.wav", 44100, 880}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.hertz));
    // A fresh engine per case, so no earlier channel adds to the mix.
    auto engine = pullEngine();
    snd::Sample* sample = engine->loadSample(fixture(c.file), snd::kMode2D);
    ASSERT_NE(sample, nullptr);
    int channel = engine->play(sample);
    ASSERT_GE(channel, 0);
    if (c.hertz) engine->setFrequency(channel, c.hertz);
    Capture out = render(*engine, 0.4);
    EXPECT_NEAR(frequency(out.left, 0.05, 0.4), c.expected, 1.0);
    EXPECT_NEAR(rms(out.left, 0.05, 0.4), kSineRms, 0.005);
  }
}

TEST(Engine, VolumeAndPanLaws) {
  struct Case {
    int volume, pan;
    // Gains are volume / 255 times the pan law: the side the pan leans to keeps full gain and the
    // other falls linearly to 0 at 0 or 255. Pan 64 gives right 64 / 128 = 0.5, pan 191 gives left
    // (255 − 191) / 128 = 0.5, and volume 51 at pan 255 gives right 51 / 255 = 0.2.
    double left, right;  // gains
  } cases[] = {{255, 128, 1, 1}, {127, 128, 127.0 / 255, 127.0 / 255}, {0, 128, 0, 0},   {255, 0, 1, 0},
               {255, 255, 0, 1}, {255, 64, 1, 0.5},                     {255, 191, 0.5, 1}, {51, 255, 0, 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("volume " + std::to_string(c.volume) + " pan " + std::to_string(c.pan));
    auto engine = pullEngine();
    snd::Sample* sample = engine->loadSample(fixture("sine.wav"), snd::kMode2D);
    int channel = engine->play(sample);
    engine->setVolume(channel, c.volume);
    engine->setPan(channel, c.pan);
    EXPECT_EQ(engine->volume(channel), c.volume);
    EXPECT_EQ(engine->pan(channel), c.pan);
    Capture out = render(*engine, 0.3);
    // Measured from 0.1 s so the opening ramp is left out.
    EXPECT_NEAR(rms(out.left, 0.1, 0.3), kSineRms * c.left, 0.004);
    EXPECT_NEAR(rms(out.right, 0.1, 0.3), kSineRms * c.right, 0.004);
  }
}

TEST(Engine, ChangesAndStopsAreRamped) {
  auto engine = pullEngine();
  snd::Sample* sample = engine->loadSample(fixture("sine.wav"), snd::kMode2D);
  int channel = engine->play(sample);
  // The capture grows in four 0.1 s steps appended to out: full, volume 0, full again panned hard
  // left, then stopped.
  Capture out = render(*engine, 0.1);
  engine->setVolume(channel, 0);
  render(*engine, 0.1, out);
  engine->setVolume(channel, 255);
  engine->setPan(channel, 0);
  render(*engine, 0.1, out);
  engine->stop(channel);
  EXPECT_FALSE(engine->isPlaying(channel));  // at once, though the sound fades
  render(*engine, 0.1, out);
  // The sine itself moves at most 2 pi 440 / 44100 x 0.5 = 0.031 per frame.
  EXPECT_LT(largestStep(out.left, 0, 0.4), 0.035);
  EXPECT_LT(largestStep(out.right, 0, 0.4), 0.035);
  // Peaks are read from 10 ms into each silent step, leaving room for the fade the step limit
  // demands.
  EXPECT_LT(peak(out.left, 0.11, 0.2), 0.0001);
  EXPECT_LT(peak(out.left, 0.31, 0.4), 0.0001);
}

TEST(Engine, PauseHoldsThePlaceAndLoopsGoOn) {
  auto engine = pullEngine();
  snd::Sample* sample = engine->loadSample(fixture("sine_short.wav"), snd::kMode2D);
  // Loop mode 2 repeats the sample; mode 1, set further down, plays it once.
  engine->setLoopMode(sample, 2);
  int looped = engine->play(sample);
  Capture out = render(*engine, 0.5);
  engine->setPaused(looped, true);
  EXPECT_TRUE(engine->isPlaying(looped));
  EXPECT_TRUE(engine->isPaused(looped));
  // Timeline: playing 0–0.5 s, paused 0.5–1.0 s, playing again 1.0–2.5 s. A pitch within 0.5 Hz
  // over 1.4 s shows the loop seams keep the frequency.
  render(*engine, 0.5, out);
  engine->setPaused(looped, false);
  render(*engine, 1.5, out);
  EXPECT_NEAR(rms(out.left, 0.3, 0.5), kSineRms, 0.005);  // beyond the sample's 0.25 s
  EXPECT_LT(peak(out.left, 0.52, 1.0), 0.0001);
  EXPECT_NEAR(rms(out.left, 1.1, 2.5), kSineRms, 0.005);
  EXPECT_NEAR(frequency(out.left, 1.1, 2.5), 440, 0.5);
  EXPECT_TRUE(engine->isPlaying(looped));

  engine->setLoopMode(sample, 1);
  // A new play after the switch to mode 1 has ended within 0.3 s.
  int once = engine->play(sample);
  render(*engine, 0.3);
  EXPECT_FALSE(engine->isPlaying(once));
}

TEST(Engine, PrioritiesDecideWhoKeepsAChannel) {
  snd::Options options = pullOptions();
  options.channels = 8;
  auto engine = snd::createEngine(options);
  snd::Sample* sample = engine->loadSample(fixture("sine.wav"), snd::kMode2D);
  // Eight channels. The fourth default goes from 200 to 100 to 250: a play at 100 finds no channel
  // it may take, one at 250 takes the oldest of the eight and starts from the defaults, hence
  // 44,100 Hz.
  engine->setDefaults(sample, {44100, 255, 128, 200});
  int first = engine->play(sample);
  for (int i = 1; i < 8; ++i) ASSERT_GE(engine->play(sample), 0);
  engine->setDefaults(sample, {44100, 255, 128, 100});
  EXPECT_LT(engine->play(sample), 0);  // every channel holds a more important sound
  engine->setDefaults(sample, {44100, 255, 128, 250});
  EXPECT_EQ(engine->play(sample), first);  // the oldest of the least important
  EXPECT_EQ(engine->frequency(first), 44100);
  // Music is never taken over.
  snd::Stream* stream = engine->openStream(fixture("sine.ogg"), 0);
  ASSERT_NE(stream, nullptr);
  int music = engine->playStream(stream);
  ASSERT_GE(music, 0);
  // Twenty plays at 250, more than the eight channels, must leave the stream on its channel.
  for (int i = 0; i < 20; ++i) engine->play(sample);
  EXPECT_TRUE(engine->streamPlaying(stream));
}

struct Placement {
  const char* what;
  snd::Vec3 source, velocity;
  snd::Vec3 forward{0, 0, 1};
  // rolloff scales the loss over distance, 0 turns it off; distance is units per metre, so 10
  // units at 10 per metre is one metre.
  float rolloff = 1, distance = 1;
  double left, right;  // expected gains
  double hertz;
};

TEST(Engine, ThreeDimensionalPlacement) {
  // Gain falls as 1 / distance beyond one metre: 10 m gives 0.1. Front right is √2 m away, so both
  // sides get 0.7071 and the far left is scaled again by 1 − 0.7071. Doppler uses 340 m/s:
  // approaching at 34 gives 440 × 340 / 306 ≈ 489 Hz, leaving gives 400 Hz.
  const Placement cases[] = {
      {"at the listener", {0, 0, 0}, {}, {0, 0, 1}, 1, 1, 1, 1, 440},
      {"ahead, one metre", {0, 0, 1}, {}, {0, 0, 1}, 1, 1, 1, 1, 440},
      {"ahead, ten metres", {0, 0, 10}, {}, {0, 0, 1}, 1, 1, 0.1, 0.1, 440},
      {"ten metres, no rolloff", {0, 0, 10}, {}, {0, 0, 1}, 0, 1, 1, 1, 440},
      {"ten units, ten units a metre", {0, 0, 10}, {}, {0, 0, 1}, 1, 10, 1, 1, 440},
      {"right", {1, 0, 0}, {}, {0, 0, 1}, 1, 1, 0, 1, 440},
      {"left", {-1, 0, 0}, {}, {0, 0, 1}, 1, 1, 1, 0, 440},
      {"right of a listener facing back", {1, 0, 0}, {}, {0, 0, -1}, 1, 1, 1, 0, 440},
      {"front right", {1, 0, 1}, {}, {0, 0, 1}, 1, 1, 0.7071 * (1 - 0.7071), 0.7071, 440},
      {"approaching at 34 m/s", {0, 0, 1}, {0, 0, -34}, {0, 0, 1}, 1, 1, 1, 1, 440 * 340.0 / 306.0},
      {"leaving at 34 m/s", {0, 0, 1}, {0, 0, 34}, {0, 0, 1}, 1, 1, 1, 1, 440 * 340.0 / 374.0},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.what);
    auto engine = pullEngine();
    snd::Sample* sample = engine->loadSample(fixture("sine.wav"), snd::kModeForceMono);
    engine->setListenerFactors(c.rolloff, 1, c.distance);
    engine->setListener({}, {}, c.forward, {0, 1, 0});
    int channel = engine->play(sample, true);
    // set3D comes before setPaused(false), so position and velocity are in place when the channel
    // is let go.
    engine->set3D(channel, c.source, c.velocity);
    engine->setPaused(channel, false);
    Capture out = render(*engine, 0.4);
    EXPECT_NEAR(rms(out.left, 0.1, 0.4), kSineRms * c.left, 0.005);
    EXPECT_NEAR(rms(out.right, 0.1, 0.4), kSineRms * c.right, 0.005);
    // Frequency is read on the louder side, since a side at gain 0 has no crossings.
    const Signal& loud = c.left > c.right ? out.left : out.right;
    EXPECT_NEAR(frequency(loud, 0.1, 0.4), c.hertz, 1.0);
  }
}

TEST(Engine, ListenerMovesUpdateThreeDimensionalChannels) {
  auto engine = pullEngine();
  snd::Sample* sample = engine->loadSample(fixture("sine.wav"), snd::kModeForceMono);
  int channel = engine->play(sample);
  engine->set3D(channel, {5, 0, 0}, {});
  Capture out = render(*engine, 0.2);
  engine->setListener({10, 0, 0}, {}, {0, 0, 1}, {0, 1, 0});
  // The source was 5 m to the right of a listener at the origin; with the listener at x = 10 it is
  // 5 m to the left, gain 1 / 5. update3D carries the new listener to the channel already playing.
  engine->update3D();
  render(*engine, 0.2, out);
  EXPECT_LT(rms(out.left, 0.05, 0.2), 0.001);  // on the listener's right
  EXPECT_NEAR(rms(out.left, 0.25, 0.4), kSineRms * 0.2, 0.005);  // now five metres to the left
  EXPECT_LT(rms(out.right, 0.25, 0.4), 0.001);
}

TEST(Engine, StreamsPlayRestartAndEnd) {
  for (const char* file : {"sine.ogg", "sine.mp3", "sine.wma", "sine.wav", "sine.raw"}) {
    SCOPED_TRACE(file);
    auto engine = pullEngine();
    snd::Stream* stream = engine->openStream(fixture(file), 0);
    ASSERT_NE(stream, nullptr);
    int channel = engine->playStream(stream);
    ASSERT_GE(channel, 0);
    Capture out = render(*engine, 0.5);
    EXPECT_NEAR(frequency(out.left, 0.1, 0.5), 440, 1.0);
    // Mono fixtures reach both sides, so level is checked on the right and pitch on the left.
    EXPECT_NEAR(rms(out.right, 0.1, 0.5), kSineRms, 0.015);
    render(*engine, 0.7);
    EXPECT_FALSE(engine->streamPlaying(stream));  // one second long: over
    // playStream on an ended stream starts it again.
    channel = engine->playStream(stream);
    out = render(*engine, 0.5);
    EXPECT_TRUE(engine->streamPlaying(stream));
    EXPECT_NEAR(rms(out.left, 0.1, 0.5), kSineRms, 0.015);
    engine->stopStream(stream);
    EXPECT_FALSE(engine->streamPlaying(stream));
  }
}

TEST(Engine, MidiSongSoundsRestsAndLoops) {
  auto engine = pullEngine();
  snd::Song* song = engine->loadSong(fixture("tone.mid"));
  ASSERT_NE(song, nullptr);
  engine->playSong(song);
  Capture out = render(*engine, 2.6);
  // The note fills the first second and the song loops at 2 s; windows keep 50 ms off each edge,
  // and 1.0–1.5 s is left unchecked before the rest is tested.
  EXPECT_GT(rms(out.left, 0.05, 0.95), 0.02);
  EXPECT_LT(rms(out.left, 1.5, 1.95), 0.002);
  EXPECT_GT(rms(out.left, 2.05, 2.6), 0.02);
  EXPECT_FALSE(engine->songFinished(song));
  engine->setSongVolume(song, 0);
  // This 0.1 s lets the volume ramp finish before the next 0.3 s must be silent.
  render(*engine, 0.1);
  EXPECT_LT(peak(render(*engine, 0.3).left, 0, 0.3), 0.0001);
  engine->stopSong(song);
  EXPECT_TRUE(engine->songFinished(song));
}

TEST(Engine, SongsKeepTheirOwnVolumes) {
  auto engine = pullEngine();
  snd::Song* loud = engine->loadSong(fixture("tone.mod"));
  snd::Song* quiet = engine->loadSong(fixture("tone.mid"));
  ASSERT_TRUE(loud && quiet);
  engine->setSongVolume(quiet, 0);
  engine->playSong(loud);
  engine->playSong(quiet);
  Capture both = render(*engine, 0.5);
  engine->stopSong(quiet);
  engine->playSong(loud);
  Capture alone = render(*engine, 0.5);
  EXPECT_GT(rms(alone.left, 0.1, 0.5), 0.02);
  // A song at volume 0 playing alongside must not change the other's output, to within 0.0005.
  EXPECT_NEAR(rms(both.left, 0.1, 0.5), rms(alone.left, 0.1, 0.5), 0.0005);
}

TEST(Engine, WavFileFollowsTheClock) {
  std::atomic<int64_t> now{1000};
  const std::string path = std::string(AUDIO_FIXTURES) + "/../clocked.wav";
  {
    snd::Options options;
    options.output = snd::Output::WavFile;
    options.wavPath = path;
    // The clock is in milliseconds: 750 ms later the file must hold 2 × 44,100 × 0.75 = 66,150
    // interleaved 16-bit samples.
    options.clock = [&now] { return now.load(); };
    auto engine = snd::createEngine(options);
    ASSERT_NE(engine, nullptr);
    EXPECT_STREQ(engine->outputName(), "wav file");
    snd::Sample* sample = engine->loadSample(fixture("sine.wav"), snd::kMode2D);
    now += 500;  // the clock stands still between steps, as a fixed clock does
    engine->play(sample);
    now += 250;
  }
  // The engine's scope has closed, so its output is complete when the file is read.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // Room for 131,072 samples, more than 66,150, so fread returns the real count; the first 44
  // bytes are skipped as the header.
  std::vector<int16_t> pcm(1 << 17);
  std::fseek(file, 44, SEEK_SET);
  const size_t samples = std::fread(pcm.data(), 2, pcm.size(), file);
  std::fclose(file);
  EXPECT_EQ(samples, size_t(2 * 44100 * 750 / 1000));  // exactly the clock's time
  const size_t onset = 2 * 22050;                       // exactly when play was called
  EXPECT_LT(std::abs(pcm[onset]), 100);  // the sine starts at zero (give or take dither) ...
  // pcm[onset + 2] is the left sample of the next frame; the sine moves about 0.031 a frame,
  // roughly 1000 in 16-bit, so 500 is passed at once.
  EXPECT_GT(pcm[onset + 2], 500);        // ... and rises at once
  for (size_t i = 0; i < onset; ++i) ASSERT_EQ(pcm[i], 0);
}

// Timed by a replay clock without a file, a channel ends at the clock's time of its
// last frame, however fast or slow the machine mixes.
TEST(Engine, ClockedOutputEndsChannelsOnTheClock) {
  std::atomic<int64_t> now{1000};
  snd::Options options;
  options.output = snd::Output::Clocked;
  options.clock = [&now] { return now.load(); };
  auto engine = snd::createEngine(options);
  ASSERT_NE(engine, nullptr);
  EXPECT_STREQ(engine->outputName(), "clock");
  snd::Sample* sample = engine->loadSample(fixture("sine_140ms.wav"), snd::kMode2D);
  ASSERT_NE(sample, nullptr);
  const int channel = engine->play(sample);
  // The sample lasts 140 ms: 139 ms after play it still plays, at 140 it has ended, with no mixing
  // in between.
  now += 139;
  EXPECT_TRUE(engine->isPlaying(channel));
  now += 1;
  EXPECT_FALSE(engine->isPlaying(channel));
  options.clock = nullptr;
  EXPECT_EQ(snd::createEngine(options), nullptr);  // a clocked output needs its clock
}

}  // namespace
