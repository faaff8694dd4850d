// The audio layer: value mapping, defaults kept in sync, the channel pool, the music
// map, channel kinds, the CD channel and 3D plays.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "gx/gxaudio.h"
#include "tests/audio/unit/support.h"

using namespace audiotest;

namespace {

// gxAudio::open gives nullptr while another instance lives, so Layers must not overlap;
// PitchOnASongDoesNothing opens two in turn inside their own braces.
struct Layer {
  std::unique_ptr<gxAudio> audio{gxAudio::open(pullOptions())};
  Capture render(double seconds) { return audiotest::render(audio->engine(), seconds); }
};

TEST(Layer, VolumeAndPanValues) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float in;
    int volume, pan;
  } cases[] = {{0.0f, 0, 127}, {0.5f, 127, 191}, {1.0f, 255, 255}, {-1.0f, 0, 0},   {-0.5f, 0, 63},
               {2.0f, 255, 255}, {-7.0f, 0, 0},  {0.999f, 254, 254}, {nan, 0, 0},   {1e30f, 255, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(gxVolumeValue(c.in), c.volume);
    EXPECT_EQ(gxPanValue(c.in), c.pan);
  }
}

TEST(Layer, DefaultsReachTheEngineAtTheNextPlay) {
  Layer l;
  gxSound* sound = l.audio->loadSound(fixture("sine.wav"), false);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->frequency, 44100);
  EXPECT_EQ(sound->volume, 255);
  EXPECT_EQ(sound->pan, 128);
  snd::Engine& e = l.audio->engine();
  gxChannel* before = l.audio->playSound(sound);
  ASSERT_NE(before, nullptr);
  // Setters change only the gxSound and clear defaultsInSync; the next playSound pushes them to
  // the engine.
  l.audio->setSoundVolume(sound, 0.5f);
  l.audio->setSoundPan(sound, -1.0f);
  l.audio->setSoundPitch(sound, 22050);
  EXPECT_FALSE(sound->defaultsInSync);
  EXPECT_EQ(e.defaults(sound->sample).volume, 255);  // nothing reaches the engine yet
  l.audio->playSound(sound);
  EXPECT_TRUE(sound->defaultsInSync);
  const snd::SampleDefaults d = e.defaults(sound->sample);
  EXPECT_EQ(d.volume, 127);
  EXPECT_EQ(d.pan, 0);
  EXPECT_EQ(d.frequency, 22050);
  struct {
    float pan;
    int engine;
  } pans[] = {{-1, 0}, {1, 255}, {0, 127}};
  for (const auto& p : pans) {
    l.audio->setSoundPan(sound, p.pan);
    l.audio->playSound(sound);
    EXPECT_EQ(e.defaults(sound->sample).pan, p.engine);
  }
}

TEST(Layer, FiveThousandPlaysGrowThePool) {
  Layer l;
  gxSound* sound = l.audio->loadSound(fixture("sine_short.wav"), false);
  l.audio->loopSound(sound);
  EXPECT_EQ(l.audio->poolSize(), 4096u);
  std::set<gxChannel*> channels;
  // A looping sound never finishes, so no channel can be reused and every play needs a new one;
  // the pool doubles from 4096 to 8192.
  for (int i = 0; i < 5000; ++i) channels.insert(l.audio->playSound(sound));
  EXPECT_EQ(channels.size(), 5000u);
  EXPECT_FALSE(channels.count(nullptr));
  EXPECT_EQ(l.audio->poolSize(), 8192u);
}

TEST(Layer, FinishedChannelsAreHandedOutAgain) {
  Layer l;
  gxSound* sound = l.audio->loadSound(fixture("sine_short.wav"), false);
  std::set<gxChannel*> earlier;
  for (int i = 0; i < 4096; ++i) earlier.insert(l.audio->playSound(sound));
  ASSERT_EQ(earlier.size(), 4096u);
  // 0.3 s outlasts the short fixture, so all 4096 end and the next play reuses one instead of
  // growing the pool.
  l.render(0.3);
  for (gxChannel* channel : earlier) ASSERT_FALSE(channel->isPlaying());
  gxChannel* again = l.audio->playSound(sound);
  EXPECT_TRUE(earlier.count(again));
  EXPECT_TRUE(again->isPlaying());
  EXPECT_EQ(l.audio->poolSize(), 4096u);
}

TEST(Layer, SameMusicTwiceRestartsTheSameChannel) {
  for (const char* file : {"sine.ogg", "tone.mod"}) {
    SCOPED_TRACE(file);
    Layer l;
    gxChannel* music = l.audio->playMusic(fixture(file));
    ASSERT_NE(music, nullptr);
    l.render(0.3);
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    // The same path returns the same channel and starts it again, for a stream and for a song
    // alike.
    EXPECT_EQ(l.audio->playMusic(fixture(file)), music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(rms(l.render(0.3).left, 0.05, 0.3), 0.02);
  }
}

TEST(Layer, MusicPlaysFromMemoryAfterItsFileIsGone) {
  const std::string copy = std::string(AUDIO_FIXTURES) + "/../deleted_tone.mid";
  std::filesystem::copy_file(fixture("tone.mid"), copy, std::filesystem::copy_options::overwrite_existing);
  Layer l;
  gxChannel* music = l.audio->playMusic(copy);
  ASSERT_NE(music, nullptr);
  // The file is gone before the second play, which still sounds, so the music's bytes are kept
  // from the first load.
  std::filesystem::remove(copy);
  music->stop();
  EXPECT_EQ(l.audio->playMusic(copy), music);
  EXPECT_GT(rms(l.render(0.5).left, 0.05, 0.5), 0.02);
}

TEST(Layer, MusicPathByNameIgnoringCase) {
  Layer l;
  gxChannel* upper = l.audio->playMusic(fixture("SONG.MP3"));  // a stream: no module reads MP3
  ASSERT_NE(upper, nullptr);
  EXPECT_NEAR(frequency(l.render(0.4).left, 0.1, 0.4), 440, 1.0);
  // A path that is neither music nor present gives nullptr.
  EXPECT_EQ(l.audio->playMusic(fixture("bad_text.txt")), nullptr);
  EXPECT_EQ(l.audio->playMusic(fixture("missing.ogg")), nullptr);
}

// Pitch means nothing to a song: its output is the same, frame for frame.
TEST(Layer, PitchOnASongDoesNothing) {
  Capture plain, pitched;
  {
    Layer l;
    l.audio->playMusic(fixture("tone.mod"));
    plain = l.render(0.5);
  }
  {
    Layer l;
    gxChannel* song = l.audio->playMusic(fixture("tone.mod"));
    song->setPitch(1000);
    // setPan must leave the song unchanged too.
    song->setPan(-1);
    pitched = l.render(0.5);
  }
  ASSERT_GT(rms(plain.left, 0, 0.5), 0.02);
  EXPECT_EQ(plain.left.samples, pitched.left.samples);
  EXPECT_EQ(plain.right.samples, pitched.right.samples);
}

TEST(Layer, CdChannelAnswersAndPlaysNothing) {
  Layer l;
  gxChannel* cd = l.audio->playCDTrack(1, 1);
  ASSERT_NE(cd, nullptr);
  // Any track and mode return the one CD channel; every setter and stop leave it playing, and it
  // adds nothing to the mix.
  EXPECT_EQ(l.audio->playCDTrack(5, 2), cd);
  EXPECT_EQ(l.audio->playCDTrack(2, 3), cd);
  EXPECT_TRUE(cd->isPlaying());
  cd->setPitch(100);
  cd->setPan(1);
  cd->setVolume(0.5f);
  cd->setPaused(true);
  cd->stop();
  EXPECT_TRUE(cd->isPlaying());
  EXPECT_LT(peak(l.render(0.2).left, 0, 0.2), 1e-6);
}

TEST(Layer, ThreeDimensionalPlaysAndTheListener) {
  Layer l;
  gxSound* sound = l.audio->loadSound(fixture("sine_left.wav"), true);  // folded to mono
  ASSERT_NE(sound, nullptr);
  l.audio->setListenerFactors(1, 1, 1);
  l.audio->setListener({}, {}, {0, 0, 5}, {0, 3, 0});  // not normalised: the layer does it
  gxChannel* channel = l.audio->play3D(sound, {-1, 0, 0}, {});
  ASSERT_NE(channel, nullptr);
  Capture out = l.render(0.3);
  // The stereo fixture is silent on its right, so folding halves the level; the source 1 m to the
  // left keeps full gain.
  EXPECT_NEAR(rms(out.left, 0.05, 0.3), kSineRms / 2, 0.005);
  EXPECT_LT(rms(out.right, 0.05, 0.3), 0.001);
  channel->set3D({3, 0, 0}, {});
  out = l.render(0.3);
  // Moved 3 m to the right: a third of that gain, on the other side.
  EXPECT_NEAR(rms(out.right, 0.05, 0.3), kSineRms / 2 / 3, 0.005);
  EXPECT_LT(rms(out.left, 0.05, 0.3), 0.001);
}

TEST(Layer, OneAudioObjectAtATime) {
  Layer l;
  EXPECT_EQ(gxAudio::instance(), l.audio.get());
  // A second open while one exists gives nullptr.
  EXPECT_EQ(gxAudio::open(pullOptions()), nullptr);
}

TEST(Layer, FreedSoundStopsItsChannels) {
  Layer l;
  gxSound* sound = l.audio->loadSound(fixture("sine.wav"), false);
  gxChannel* channel = l.audio->playSound(sound);
  l.audio->freeSound(sound);
  // Freeing stops the channel at once, and a later setter on it brings no sound back.
  EXPECT_FALSE(channel->isPlaying());
  channel->setVolume(1);
  EXPECT_LT(peak(l.render(0.1).left, 0, 0.1), 1e-6);
}

}  // namespace
