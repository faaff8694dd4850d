// gxAudio: the audio platform object. Loaded sounds, the channels through which
// every playing thing is reached (samples, streams, module songs, the CD), the music
// map and the 3D listener, over the sound engine in sound/.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sound/engine.h"

// A loaded sample and the defaults the next play gives it.
class gxSound {
 public:
  bool defaultsInSync = true;
  int frequency = 0, volume = 0, pan = 0, priority = 0;
  snd::Sample* sample = nullptr;
};

// Something playing. The operations are the same for every kind; each kind does what
// makes sense for it (a song has no pitch, a CD track no pan).
class gxChannel {
 public:
  virtual ~gxChannel() = default;
  virtual void stop() = 0;
  virtual void setPaused(bool paused) = 0;
  virtual void setPitch(int hertz) = 0;
  virtual void setVolume(float volume) = 0;
  virtual void setPan(float pan) = 0;
  virtual void set3D(const snd::Vec3& position, const snd::Vec3& velocity) {}
  virtual bool isPlaying() = 0;
  virtual void restart() {}
};

// Engine values of the program's volumes (0..1) and pans (-1..1): trunc(v x 255) and
// trunc((p + 1) x 127.5), the argument clamped to its range first.
int gxVolumeValue(float volume);
int gxPanValue(float pan);

class gxAudio {
 public:
  // Opens the engine at 44,100 Hz with 1,024 channels; the output is the audio device
  // (or the null sink), or the WAV file QUENDEL_AUDIO_OUT names, or, on the fixed clock
  // without a file, a mix timed by that clock and discarded. Null when the engine
  // cannot start or an audio object is already open.
  static gxAudio* open();
  static gxAudio* open(const snd::Options& options);
  // The open audio object (the 3D layer places sounds through it), or null.
  static gxAudio* instance();
  ~gxAudio();  // destroys every channel and sound, then the engine

  gxSound* loadSound(const std::string& file, bool use3D);  // null on failure
  void freeSound(gxSound* sound);
  void loopSound(gxSound* sound);
  void setSoundPitch(gxSound* sound, int hertz);
  void setSoundVolume(gxSound* sound, float volume);
  void setSoundPan(gxSound* sound, float pan);

  gxChannel* playSound(gxSound* sound);  // null when no engine channel could be had
  gxChannel* play3D(gxSound* sound, const snd::Vec3& position, const snd::Vec3& velocity);
  gxChannel* playMusic(const std::string& file);  // null on failure
  gxChannel* playCDTrack(int track, int mode);     // always the CD channel

  void setListenerFactors(float rolloff, float doppler, float distance);
  // Forward and up are normalised here; the engine then updates every 3D channel.
  void setListener(const snd::Vec3& position, const snd::Vec3& velocity, const snd::Vec3& forward, const snd::Vec3& up);

  // The sound track of a movie file, started now as a stream: an id never used again
  // in the run, or 0 when the file has no track the engine can play. Closing an id this
  // object does not hold (the audio it was opened on has closed) does nothing.
  int playMovieTrack(const std::string& path);
  void closeMovieTrack(int id);

  size_t poolSize() const { return pool_.size(); }
  snd::Engine& engine() { return *engine_; }

 private:
  explicit gxAudio(std::unique_ptr<snd::Engine> engine);
  gxChannel* poolChannel(int engineChannel);
  gxChannel* keep(std::unique_ptr<gxChannel> channel);

  std::unique_ptr<snd::Engine> engine_;
  std::set<gxSound*> sounds_;
  std::vector<gxChannel*> pool_;
  size_t nextIndex_ = 0;
  std::vector<std::unique_ptr<gxChannel>> created_;
  std::map<std::string, gxChannel*> music_;
  std::map<int, snd::Stream*> movieTracks_;
  gxChannel* cd_ = nullptr;
};
