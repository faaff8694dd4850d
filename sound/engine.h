// The sound engine: samples, channels, streams, module songs, the CD channel and the
// 3D listener, mixed by our own mixer into one output (an audio device, a null sink,
// a WAV file, or a caller that pulls the mix). The one public header of sound/.
//
// Channels are indices 0..channels-1 of the mixer's voices. Every call is made from
// one thread (the program's); the mixer and the decoding thread run on their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sound/sink.h"

namespace snd {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// Sample mode flags.
enum : unsigned {
  kMode16Bits = 0x10,       // raw data: 16-bit samples
  kModeMono = 0x20,         // raw data: one channel
  kModeSigned = 0x100,      // raw data: signed samples
  kMode2D = 0x2000,         // never placed in 3D
  kModeForceMono = 0x40000, // decoded to one channel
};

// Stream mode flags.
enum : int {
  kStreamMovieTrack = 1,  // the sound track of a video file, in any container FFmpeg reads
};

enum class Output {
  Auto,    // the audio device, else the null sink
  Device,  // the audio device only (fails without one)
  Null,    // consumes the mix in real time
  WavFile, // writes the mix to `wavPath`, timed by `clock`
  Clocked, // mixes as `clock` advances and discards the mix (a replay clock, no file)
  Pull,    // the caller pulls the mix with render(); decoding never falls behind
};

struct Options {
  int rate = 44100;
  int channels = 1024;
  Output output = Output::Auto;
  std::string wavPath;
  std::function<int64_t()> clock;  // milliseconds, for Output::WavFile and Output::Clocked
  int deviceFrames = 512;          // the device's buffer, in frames
  DeviceOpener openDevice;         // the audio device; without one, Auto takes the null sink
};

struct SampleDefaults {
  int frequency = 44100;
  int volume = 255;   // 0..255
  int pan = 128;      // 0 left .. 255 right
  int priority = 128; // 0..255, higher keeps its channel longer
};

class Sample;
class Stream;
class Song;
class Engine;

// Creates the engine and starts its output; null when it cannot start.
std::unique_ptr<Engine> createEngine(const Options& options);

class Engine {
 public:
  virtual ~Engine() = default;  // stops the output and frees everything

  virtual const char* outputName() const = 0;  // "device", "null", "wav file", "clock", "pull"
  virtual int rate() const = 0;

  // Samples: decoded wholly into memory.
  virtual Sample* loadSample(const std::string& path, unsigned mode) = 0;
  virtual void freeSample(Sample* sample) = 0;  // stops the channels playing it
  virtual void setLoopMode(Sample* sample, int mode) = 0;  // 1 off, 2 normal looping
  virtual SampleDefaults defaults(const Sample* sample) const = 0;
  virtual void setDefaults(Sample* sample, const SampleDefaults& defaults) = 0;
  virtual int play(Sample* sample, bool paused = false) = 0;  // channel, or -1

  // Channels. An index that no play returned is ignored.
  virtual void stop(int channel) = 0;
  virtual void setPaused(int channel, bool paused) = 0;
  virtual void setFrequency(int channel, int hertz) = 0;
  virtual void setVolume(int channel, int volume) = 0;
  virtual void setPan(int channel, int pan) = 0;
  virtual void set3D(int channel, const Vec3& position, const Vec3& velocity) = 0;
  virtual bool isPlaying(int channel) const = 0;
  virtual bool isPaused(int channel) const = 0;
  virtual int frequency(int channel) const = 0;
  virtual int volume(int channel) const = 0;
  virtual int pan(int channel) const = 0;
  // Steady-clock nanoseconds at which the channel's first frame was mixed (0: not yet).
  virtual int64_t firstMixed(int channel) const = 0;

  // Streams: decoded progressively on the engine's thread.
  virtual Stream* openStream(const std::string& path, int mode) = 0;  // mode: kStream* flags
  virtual int playStream(Stream* stream) = 0;  // from the start; channel, or -1
  virtual void stopStream(Stream* stream) = 0;
  virtual bool streamPlaying(const Stream* stream) const = 0;  // its channel is still its own
  virtual void closeStream(Stream* stream) = 0;

  // Module songs (tracker modules and MIDI), read wholly into memory; they loop.
  virtual Song* loadSong(const std::string& path) = 0;
  virtual void playSong(Song* song) = 0;  // from the start
  virtual void stopSong(Song* song) = 0;
  virtual void setSongPaused(Song* song, bool paused) = 0;
  virtual void setSongVolume(Song* song, int volume) = 0;
  virtual bool songFinished(const Song* song) const = 0;
  virtual void freeSong(Song* song) = 0;

  // CD audio. This platform has no drive: the calls are accepted and play nothing.
  virtual void cdSetPlayMode(int drive, int mode) = 0;
  virtual bool cdPlay(int drive, int track) = 0;
  virtual void cdStop(int drive) = 0;
  virtual void cdSetPaused(int drive, bool paused) = 0;
  virtual void cdSetVolume(int drive, int volume) = 0;

  // The 3D listener. Positions in world units, velocities in units per second;
  // `distance` is the units in a metre.
  virtual void setListenerFactors(float rolloff, float doppler, float distance) = 0;
  virtual void setListener(const Vec3& position, const Vec3& velocity, const Vec3& forward, const Vec3& up) = 0;
  virtual void update3D() = 0;

  // Output::Pull only: mixes the next frames (interleaved stereo floats).
  virtual void render(float* stereo, int frames) = 0;
};

}  // namespace snd
