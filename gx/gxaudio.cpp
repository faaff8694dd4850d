// gxAudio: sounds, the recycled channel pool, music channels, the CD channel and the
// listener, over the sound engine.
#include "gx/gxaudio.h"

#include <cmath>
#include <cstdlib>

#include "gx/audio_device.h"
#include "gx/clock.h"
#include "os/path_resolve.h"

namespace {

// The pool's starting slot count; poolChannel doubles it when every slot is busy.
constexpr size_t kInitialPool = 4096;
constexpr int kCdDrive = 0;

// A pool entry. poolChannel rewrites index each time the slot is reused, so an old pointer to this
// channel then controls the newer sound.
class SampleChannel final : public gxChannel {
 public:
  explicit SampleChannel(snd::Engine& engine) : engine_(engine) {}
  void stop() override { engine_.stop(index); }
  void setPaused(bool paused) override { engine_.setPaused(index, paused); }
  void setPitch(int hertz) override { engine_.setFrequency(index, hertz); }
  void setVolume(float volume) override { engine_.setVolume(index, gxVolumeValue(volume)); }
  void setPan(float pan) override { engine_.setPan(index, gxPanValue(pan)); }
  void set3D(const snd::Vec3& position, const snd::Vec3& velocity) override { engine_.set3D(index, position, velocity); }
  bool isPlaying() override { return engine_.isPlaying(index); }
  int index = -1;

 private:
  snd::Engine& engine_;
};

// Owns its stream and closes it on destruction. index_ is -1 until restart succeeds. Setters do
// nothing unless isPlaying holds, and that needs both a play index and the engine reporting the
// stream playing.
class StreamChannel final : public gxChannel {
 public:
  StreamChannel(snd::Engine& engine, snd::Stream* stream) : engine_(engine), stream_(stream) {}
  ~StreamChannel() override { engine_.closeStream(stream_); }
  void stop() override {
    engine_.stopStream(stream_);
    index_ = -1;
  }
  void setPaused(bool paused) override {
    if (isPlaying()) engine_.setPaused(index_, paused);
  }
  void setPitch(int hertz) override {
    if (isPlaying()) engine_.setFrequency(index_, hertz);
  }
  void setVolume(float volume) override {
    if (isPlaying()) engine_.setVolume(index_, gxVolumeValue(volume));
  }
  void setPan(float pan) override {
    if (isPlaying()) engine_.setPan(index_, gxPanValue(pan));
  }
  bool isPlaying() override { return index_ >= 0 && engine_.streamPlaying(stream_); }
  void restart() override {
    stop();
    // A negative result from playStream leaves index_ negative, so the channel reads as not
    // playing.
    index_ = engine_.playStream(stream_);
  }

 private:
  snd::Engine& engine_;
  snd::Stream* stream_;
  int index_ = -1;
};

// Owns its song and frees it on destruction; pitch and pan have no effect.
class SongChannel final : public gxChannel {
 public:
  SongChannel(snd::Engine& engine, snd::Song* song) : engine_(engine), song_(song) {}
  ~SongChannel() override { engine_.freeSong(song_); }
  void stop() override { engine_.stopSong(song_); }
  void setPaused(bool paused) override { engine_.setSongPaused(song_, paused); }
  void setPitch(int) override {}
  void setVolume(float volume) override { engine_.setSongVolume(song_, gxVolumeValue(volume)); }
  void setPan(float) override {}
  bool isPlaying() override { return !engine_.songFinished(song_); }
  void restart() override { engine_.playSong(song_); }

 private:
  snd::Engine& engine_;
  snd::Song* song_;
};

// Drive 0 only. isPlaying returns true whatever the drive is doing.
class CdChannel final : public gxChannel {
 public:
  explicit CdChannel(snd::Engine& engine) : engine_(engine) {}
  void stop() override { engine_.cdStop(kCdDrive); }
  void setPaused(bool paused) override { engine_.cdSetPaused(kCdDrive, paused); }
  void setPitch(int) override {}
  void setVolume(float volume) override { engine_.cdSetVolume(kCdDrive, gxVolumeValue(volume)); }
  void setPan(float) override {}
  bool isPlaying() override { return true; }

 private:
  snd::Engine& engine_;
};

// Names that PlayMusic opens as streams; anything else is a module song or MIDI file.
// The test ignores letter case, so "SONG.MP3" streams as "song.mp3" does.
bool namesStream(const std::string& file) {
  // The extension is found anywhere in the name, not only at its end, so "a.mp3.mid" is opened as
  // a stream.
  std::string lower = file;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  for (const char* extension : {".raw", ".wav", ".mp2", ".mp3", ".ogg", ".wma", ".asf"})
    if (lower.find(extension) != std::string::npos) return true;
  return false;
}

// Zero-length or NaN vectors fail the length test and give the fallback. E.g. (0, 3, 4) has length
// 5 and becomes (0, 0.6, 0.8).
snd::Vec3 normalised(const snd::Vec3& v, const snd::Vec3& fallback) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(length > 1e-12f)) return fallback;
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

// E.g. 0.5 gives 127.5, truncated to 127; 1 gives 255.
int gxVolumeValue(float volume) {
  if (!(volume >= 0)) volume = 0;  // also NaN
  if (volume > 1) volume = 1;
  return int(volume * 255.0f);
}

// -1 gives 0, 0 gives 127 and 1 gives 255.
int gxPanValue(float pan) {
  if (!(pan >= -1)) pan = -1;
  if (pan > 1) pan = 1;
  return int((pan + 1.0f) * 127.5f);
}

gxAudio* gxAudio::open() {
  snd::Options options;
  options.rate = 44100;
  options.channels = 1024;
  options.openDevice = gxOpenAudioDevice;
  // A capture, and any run on the fixed clock, is mixed at the pace of the run's clock:
  // what is heard and what ChannelPlaying says then follow the program's own time.
  if (const char* file = std::getenv("QUENDEL_AUDIO_OUT"); file && *file) {
    options.output = snd::Output::WavFile;
    options.wavPath = qd::resolvePath(file);
  } else if (qd::runClockFixed()) {
    options.output = snd::Output::Clocked;
  }
  // The clock is passed in every mode, not only for the clocked output.
  options.clock = [] { return qd::runClockMillis(); };
  return open(options);
}

// Set by the constructor and cleared by the destructor, so a second open fails while one object
// exists.
static gxAudio* openAudio = nullptr;

gxAudio* gxAudio::open(const snd::Options& options) {
  if (openAudio) return nullptr;
  auto engine = snd::createEngine(options);
  return engine ? new gxAudio(std::move(engine)) : nullptr;
}

gxAudio* gxAudio::instance() { return openAudio; }

// 4096 empty slots are filled lazily. The CD channel is made once and owned through created_ like
// every other channel.
gxAudio::gxAudio(std::unique_ptr<snd::Engine> engine) : engine_(std::move(engine)), pool_(kInitialPool, nullptr) {
  cd_ = keep(std::make_unique<CdChannel>(*engine_));
  openAudio = this;
}

// music_ and pool_ hold raw pointers only. created_ owns the channels, and its destruction closes
// streams and frees songs while engine_, destroyed after this body, still exists.
gxAudio::~gxAudio() {
  openAudio = nullptr;
  for (const auto& [id, stream] : movieTracks_) engine_->closeStream(stream);
  movieTracks_.clear();
  music_.clear();
  pool_.clear();
  created_.clear();  // stream and song channels close their engine objects
  for (gxSound* sound : sounds_) {
    engine_->freeSample(sound->sample);
    delete sound;
  }
  sounds_.clear();
}

int gxAudio::playMovieTrack(const std::string& path) {
  // The counter is static, so ids keep rising across audio objects. The first id is 1, so 0 never
  // names a track.
  static int lastId = 0;  // ids outlive this object: a movie may outlast the audio
  snd::Stream* stream = engine_->openStream(path, snd::kStreamMovieTrack);
  if (!stream) return 0;
  // A stream that opens but cannot start is closed at once rather than kept.
  if (engine_->playStream(stream) < 0) {
    engine_->closeStream(stream);
    return 0;
  }
  movieTracks_[++lastId] = stream;
  return lastId;
}

void gxAudio::closeMovieTrack(int id) {
  auto it = movieTracks_.find(id);
  if (it == movieTracks_.end()) return;
  engine_->closeStream(it->second);
  movieTracks_.erase(it);
}

// Every channel lives in created_ until the destructor. The returned raw pointer stays valid until
// then.
gxChannel* gxAudio::keep(std::unique_ptr<gxChannel> channel) {
  created_.push_back(std::move(channel));
  return created_.back().get();
}

gxSound* gxAudio::loadSound(const std::string& file, bool use3D) {
  const unsigned mode = use3D ? snd::kModeForceMono | snd::kModeSigned | snd::kModeMono | snd::kMode16Bits
                              : snd::kMode2D | snd::kModeSigned | snd::kModeMono | snd::kMode16Bits;
  snd::Sample* sample = engine_->loadSample(qd::resolvePath(file), mode);
  if (!sample) return nullptr;
  auto* sound = new gxSound;
  const snd::SampleDefaults d = engine_->defaults(sample);
  sound->frequency = d.frequency;
  sound->volume = d.volume;
  sound->pan = d.pan;
  sound->priority = d.priority;
  sound->sample = sample;
  sounds_.insert(sound);
  return sound;
}

void gxAudio::freeSound(gxSound* sound) {
  // erase returns 0 for a pointer this object does not hold, or one already freed, so the sample
  // is never freed twice.
  if (!sounds_.erase(sound)) return;
  engine_->freeSample(sound->sample);
  delete sound;
}

void gxAudio::loopSound(gxSound* sound) { engine_->setLoopMode(sound->sample, 2); }

// These setters only record values; playSound or play3D hands them to the engine at the next play.
void gxAudio::setSoundPitch(gxSound* sound, int hertz) {
  sound->frequency = hertz;
  sound->defaultsInSync = false;
}

void gxAudio::setSoundVolume(gxSound* sound, float volume) {
  sound->volume = gxVolumeValue(volume);
  sound->defaultsInSync = false;
}

void gxAudio::setSoundPan(gxSound* sound, float pan) {
  sound->pan = gxPanValue(pan);
  sound->defaultsInSync = false;
}

gxChannel* gxAudio::playSound(gxSound* sound) {
  // The defaults are sent to the engine only once after each change, not on every play.
  if (!sound->defaultsInSync) {
    engine_->setDefaults(sound->sample, {sound->frequency, sound->volume, sound->pan, sound->priority});
    sound->defaultsInSync = true;
  }
  const int engineChannel = engine_->play(sound->sample);
  return engineChannel < 0 ? nullptr : poolChannel(engineChannel);
}

gxChannel* gxAudio::play3D(gxSound* sound, const snd::Vec3& position, const snd::Vec3& velocity) {
  if (!sound->defaultsInSync) {
    engine_->setDefaults(sound->sample, {sound->frequency, sound->volume, sound->pan, sound->priority});
    sound->defaultsInSync = true;
  }
  // The engine channel is unpaused only after its position and velocity are set.
  const int engineChannel = engine_->play(sound->sample, true);
  if (engineChannel < 0) return nullptr;
  engine_->set3D(engineChannel, position, velocity);
  engine_->setPaused(engineChannel, false);
  return poolChannel(engineChannel);
}

// The first empty or idle pool entry from the next index on; when all are busy the
// pool doubles and the search resumes in the new half.
gxChannel* gxAudio::poolChannel(int engineChannel) {
  auto fresh = [&](size_t at) {
    auto channel = std::make_unique<SampleChannel>(*engine_);
    pool_[at] = keep(std::move(channel));
    return pool_[at];
  };
  gxChannel* chosen = nullptr;
  const size_t size = pool_.size();
  // Each slot is visited at most once, round-robin from nextIndex_. The first empty slot gets a
  // new channel, and the first idle one is reused.
  for (size_t look = 0; look < size && !chosen; ++look) {
    const size_t at = nextIndex_;
    nextIndex_ = (nextIndex_ + 1) % size;
    if (!pool_[at]) chosen = fresh(at);
    else if (!pool_[at]->isPlaying()) chosen = pool_[at];
  }
  if (!chosen) {
    // E.g. with 4096 busy slots the pool grows to 8192 and slot 4096 is used. nextIndex_ points at
    // it, so the next search moves on from there.
    pool_.resize(size * 2, nullptr);
    nextIndex_ = size;
    chosen = fresh(size);
  }
  // The cast holds because fresh is the only code that fills pool slots, and it makes
  // SampleChannels.
  static_cast<SampleChannel*>(chosen)->index = engineChannel;
  return chosen;
}

gxChannel* gxAudio::playMusic(const std::string& file) {
  // The key is the name as given, not the resolved path. Playing the same name again restarts its
  // existing channel instead of opening the file again.
  if (auto it = music_.find(file); it != music_.end()) {
    it->second->restart();
    return it->second;
  }
  const std::string path = qd::resolvePath(file);
  gxChannel* channel;
  if (namesStream(file)) {
    snd::Stream* stream = engine_->openStream(path, 0);
    if (!stream) return nullptr;
    channel = keep(std::make_unique<StreamChannel>(*engine_, stream));
  } else {
    snd::Song* song = engine_->loadSong(path);
    if (!song) return nullptr;
    channel = keep(std::make_unique<SongChannel>(*engine_, song));
  }
  // For a stream, restart is what gives the channel its play index.
  channel->restart();
  music_[file] = channel;
  return channel;
}

gxChannel* gxAudio::playCDTrack(int track, int mode) {
  // Stopping first lets the new track replace whatever was playing.
  cd_->stop();
  // Mode 2 passes 2, mode 3 passes 0, and any other mode passes 1.
  engine_->cdSetPlayMode(kCdDrive, mode == 2 ? 2 : mode == 3 ? 0 : 1);
  engine_->cdPlay(kCdDrive, track);
  return cd_;
}

void gxAudio::setListenerFactors(float rolloff, float doppler, float distance) {
  engine_->setListenerFactors(rolloff, doppler, distance);
}

void gxAudio::setListener(const snd::Vec3& position, const snd::Vec3& velocity, const snd::Vec3& forward, const snd::Vec3& up) {
  // Zero-length vectors fall back to forward +z and up +y.
  engine_->setListener(position, velocity, normalised(forward, {0, 0, 1}), normalised(up, {0, 1, 0}));
  engine_->update3D();
}
