// The engine: voices and their allocation, samples, streams, songs, the CD channel,
// the listener, and the mix that every output pulls.
#include "sound/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/decoders.h"
#include "sound/feeder.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "sound/song.h"

namespace snd {

// Fully decoded PCM and its defaults. play() copies loop and is3D onto the voice, so later changes
// affect only later plays.
class Sample {
 public:
  PcmData pcm;
  SampleDefaults defaults;
  bool loop = false;
  bool is3D = false;
};

// `channel` is the voice index of its last play, or -1 when it is not playing.
class Stream {
 public:
  Feed feed;
  int channel = -1;
};

class Song {
 public:
  Feed feed;
  int channel = -1;
  // Kept between plays, so playSong and setSongVolume both use the latest value.
  int volume = 255;
};

namespace {

constexpr int kMusicPriority = 256;  // above every sample: never stolen
// The mix works in blocks of at most this many frames; scratch_ is sized for one such block.
constexpr int kMaxBlock = 1024;

int64_t steadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Mixer final : public Engine {
 public:
  // scratch_ holds stereo floats for the most source frames one block can consume at kMaxStep,
  // plus room for interpolation. There is always at least one voice.
  explicit Mixer(const Options& options)
      : options_(options),
        voices_(size_t(std::max(options.channels, 1))),
        playing_(new std::atomic<bool>[voices_.size()]),
        scratch_(size_t(2 * (kMaxBlock * kMaxStep + 4))) {
    // Each playing flag starts false, matching voices that are constructed Free.
    for (size_t i = 0; i < voices_.size(); ++i) playing_[i] = false;
  }

  ~Mixer() override {
    sink_.reset();  // no more mixing from here on
    // The feeds are detached from the feeder while their Stream and Song objects still exist.
    for (auto& stream : streams_) feeder_.remove(&stream->feed);
    for (auto& song : songs_) feeder_.remove(&song->feed);
  }

  // Auto falls back to a null sink when no device opens. Device fails without a device. WavFile
  // needs a path and Clocked needs none, and both need a clock. Pull has no sink, so render()
  // drives the mix.
  bool start() {
    RenderFn render = [this](float* out, int frames) { mix(out, frames); };
    switch (options_.output) {
      case Output::Auto:
        if (options_.openDevice) sink_ = options_.openDevice(options_.rate, options_.deviceFrames, render);
        if (!sink_) sink_ = openNullSink(options_.rate, render);
        break;
      case Output::Device:
        if (options_.openDevice) sink_ = options_.openDevice(options_.rate, options_.deviceFrames, render);
        break;
      case Output::Null: sink_ = openNullSink(options_.rate, render); break;
      case Output::WavFile:
      case Output::Clocked:
        if (!options_.clock || (options_.output == Output::WavFile) == options_.wavPath.empty()) return false;
        sink_ = openClockedSink(options_.wavPath, options_.rate, options_.clock, render);
        break;
      case Output::Pull: return true;
    }
    return sink_ != nullptr;
  }

  const char* outputName() const override { return sink_ ? sink_->name() : "pull"; }
  int rate() const override { return options_.rate; }

  // ---- samples

  Sample* loadSample(const std::string& path, unsigned mode) override {
    // The whole file is read and decoded into memory. The path is passed for raw-format detection
    // and the engine rate is used as the raw rate. Returns null on any failure.
    auto bytes = readWholeFile(path);
    if (!bytes) return nullptr;
    auto source = openDecoder(std::make_unique<MemorySource>(bytes), path, options_.rate);
    auto sample = std::make_unique<Sample>();
    if (!source || !decodeAll(*source, sample->pcm)) return nullptr;
    sample->is3D = !(mode & kMode2D);
    if (sample->pcm.channels == 2 && (mode & kModeForceMono)) {
      std::vector<float>& f = sample->pcm.frames;
      // Downmixes in place. Slot i is written only after pair 2i and 2i+1 has been read, and i
      // never exceeds 2i, so no unread pair is overwritten: for example, i=1 reads 2 and 3 and
      // writes 1.
      for (size_t i = 0; i < f.size() / 2; ++i) f[i] = 0.5f * (f[2 * i] + f[2 * i + 1]);
      f.resize(f.size() / 2);
      f.shrink_to_fit();
      sample->pcm.channels = 1;
    }
    // The default frequency is the decoded rate, so a sample plays at its own pitch.
    sample->defaults.frequency = sample->pcm.rate;
    Sample* raw = sample.get();
    samples_.push_back(std::move(sample));
    return raw;
  }

  void freeSample(Sample* sample) override {
    // Voices are freed under the lock before the sample is erased, so the mix never reads its
    // released frames.
    sync();
    std::lock_guard guard(lock_);
    for (Voice& v : voices_)
      if (v.owner == sample) freeVoice(v);  // at once: the voice reads the sample's frames
    std::erase_if(samples_, [&](const auto& s) { return s.get() == sample; });
  }

  // Only mode 2 sets looping; any other value clears it.
  void setLoopMode(Sample* sample, int mode) override { sample->loop = mode == 2; }
  SampleDefaults defaults(const Sample* sample) const override { return sample->defaults; }

  void setDefaults(Sample* sample, const SampleDefaults& d) override {
    sample->defaults = {clampFrequency(d.frequency), std::clamp(d.volume, 0, 255), std::clamp(d.pan, 0, 255),
                        std::clamp(d.priority, 0, 255)};
  }

  // Returns the voice index, or -1 when allocate() finds none. The voice reads the sample's frames
  // directly, without a copy.
  int play(Sample* sample, bool paused) override {
    sync();
    std::lock_guard guard(lock_);
    const int index = allocate(sample->defaults.priority);
    if (index < 0) return -1;
    Voice& v = voices_[size_t(index)];
    const SampleDefaults& d = sample->defaults;
    begin(v, sample, d.priority, d.frequency, d.volume, paused);
    v.data = sample->pcm.frames.data();
    v.frames = sample->pcm.frameCount();
    v.sourceChannels = sample->pcm.channels;
    v.loop = sample->loop;
    v.pan = d.pan;
    v.is3D = sample->is3D;
    settle(v);
    return index;
  }

  // ---- channels

  void stop(int channel) override { change(channel, [this](Voice& v) { release(v); }); }
  void setPaused(int channel, bool paused) override { change(channel, [&](Voice& v) { v.paused = paused; }); }
  void setFrequency(int channel, int hertz) override { change(channel, [&](Voice& v) { v.frequency = clampFrequency(hertz); }); }
  void setVolume(int channel, int volume) override { change(channel, [&](Voice& v) { v.volume = std::clamp(volume, 0, 255); }); }
  void setPan(int channel, int pan) override { change(channel, [&](Voice& v) { v.pan = std::clamp(pan, 0, 255); }); }
  // The placement is recomputed at once, not at the next update3D.
  void set3D(int channel, const Vec3& position, const Vec3& velocity) override {
    change(channel, [&](Voice& v) {
      v.position3D = position;
      v.velocity3D = velocity;
      place3D(v, listener_);
    });
  }

  // Without the lock: the channel pool asks this of thousands of channels at a time.
  bool isPlaying(int channel) const override {
    // The acquire load pairs with the release store in setState.
    if (!valid(channel)) return false;
    sync();
    return playing_[size_t(channel)].load(std::memory_order_acquire);
  }
  // Queries return a default value (false or 0) for an invalid channel or one that is not playing.
  bool isPaused(int channel) const override { return query(channel, [](const Voice& v) { return v.paused; }); }
  int frequency(int channel) const override { return query(channel, [](const Voice& v) { return v.frequency; }); }
  int volume(int channel) const override { return query(channel, [](const Voice& v) { return v.volume; }); }
  int pan(int channel) const override { return query(channel, [](const Voice& v) { return v.pan; }); }
  int64_t firstMixed(int channel) const override { return query(channel, [](const Voice& v) { return v.firstMixed; }); }

  // ---- streams

  Stream* openStream(const std::string& path, int mode) override {
    auto file = FileSource::open(path);
    if (!file) return nullptr;
    auto stream = std::make_unique<Stream>();
    // The kStreamMovieTrack flag picks the audio track of a video container; otherwise the format
    // is sniffed as for samples.
    stream->feed.source = mode & kStreamMovieTrack ? openMovieTrack(std::move(file))
                                                   : openDecoder(std::move(file), path, options_.rate);
    if (!stream->feed.source) return nullptr;
    Stream* raw = stream.get();
    // Registered with the feeder only after its decoder has opened.
    feeder_.add(&raw->feed);
    streams_.push_back(std::move(stream));
    return raw;
  }

  int playStream(Stream* stream) override {
    // Stopping first means a stream holds at most one voice at a time.
    stopStream(stream);
    stream->channel = startFeed(stream, stream->feed, 255);
    return stream->channel;
  }

  void stopStream(Stream* stream) override {
    // stopFeed stops the channel only if this stream still owns it, because the index may have
    // been reused by another owner.
    stopFeed(stream, stream->channel);
    stream->feed.deactivate();
    stream->channel = -1;
  }

  bool streamPlaying(const Stream* stream) const override { return owns(stream, stream->channel); }

  void closeStream(Stream* stream) override {
    // Stopped and detached from the feeder before the Stream is destroyed.
    stopStream(stream);
    feeder_.remove(&stream->feed);
    std::erase_if(streams_, [&](const auto& s) { return s.get() == stream; });
  }

  // ---- songs

  Song* loadSong(const std::string& path) override {
    auto song = std::make_unique<Song>();
    // The song file is read with a limit of 64 MiB (64 << 20 bytes).
    song->feed.source = openSong(readWholeFile(path, size_t(64) << 20), options_.rate);
    if (!song->feed.source) return nullptr;
    Song* raw = song.get();
    feeder_.add(&raw->feed);
    songs_.push_back(std::move(song));
    return raw;
  }

  void playSong(Song* song) override {
    stopSong(song);
    song->channel = startFeed(song, song->feed, song->volume);
  }

  void stopSong(Song* song) override {
    stopFeed(song, song->channel);
    song->feed.deactivate();
    song->channel = -1;
  }

  void setSongPaused(Song* song, bool paused) override {
    // Does nothing once the voice has ended or has been taken over.
    if (owns(song, song->channel)) setPaused(song->channel, paused);
  }

  void setSongVolume(Song* song, int volume) override {
    // Stored even while stopped, so the next playSong starts at this volume.
    song->volume = std::clamp(volume, 0, 255);
    if (owns(song, song->channel)) setVolume(song->channel, song->volume);
  }

  // True when the song's voice has ended or now belongs to someone else.
  bool songFinished(const Song* song) const override { return !owns(song, song->channel) || !isPlaying(song->channel); }

  void freeSong(Song* song) override {
    stopSong(song);
    feeder_.remove(&song->feed);
    std::erase_if(songs_, [&](const auto& s) { return s.get() == song; });
  }

  // ---- CD: accepted, remembered, silent (no drive on this platform)

  void cdSetPlayMode(int, int mode) override { cd_.mode = mode; }
  // Only remembers the track; returns false because nothing plays.
  bool cdPlay(int, int track) override {
    cd_.track = track;
    return false;
  }
  void cdStop(int) override { cd_.track = 0; }
  void cdSetPaused(int, bool paused) override { cd_.paused = paused; }
  void cdSetVolume(int, int volume) override { cd_.volume = std::clamp(volume, 0, 255); }

  // ---- listener

  void setListenerFactors(float rolloff, float doppler, float distance) override {
    // The new factors reach voices only when they are placed again by update3D, set3D or a new
    // play.
    sync();
    std::lock_guard guard(lock_);
    listener_.rolloff = rolloff;
    listener_.doppler = doppler;
    listener_.distance = distance;
  }

  void setListener(const Vec3& position, const Vec3& velocity, const Vec3& forward, const Vec3& up) override {
    // The listener is stored only. Voices already playing keep their old placement until update3D
    // runs.
    sync();
    std::lock_guard guard(lock_);
    listener_.position = position;
    listener_.velocity = velocity;
    listener_.forward = forward;
    listener_.up = up;
  }

  void update3D() override {
    sync();
    std::lock_guard guard(lock_);
    for (Voice& v : voices_)
      if (v.state == Voice::Playing && v.is3D) place3D(v, listener_);
  }

  void render(float* stereo, int frames) override {
    // Mixes only in Pull mode; with a sink, the sink calls mix itself.
    if (!sink_) mix(stereo, frames);
  }

 private:
  struct CdState {
    int mode = 1, track = 0, volume = 255;
    bool paused = false;
  };

  // The upper bound keeps a voice's step, frequency over engine rate, at no more than kMaxStep.
  int clampFrequency(int hertz) const { return std::clamp(hertz, 1, options_.rate * kMaxStep); }
  // Every change and every question about a channel first brings a clocked output up to
  // the present: a channel's state then follows the run's clock, not the mixing thread.
  void sync() const {
    if (sink_) sink_->sync();
  }
  // With no real-time deadline (pulled, or timed by a clock) the mix waits for the
  // decoder, so the result is exact whatever the machine's speed.
  bool waitsForDecoder() const { return !sink_ || !sink_->realtime(); }
  bool valid(int channel) const { return channel >= 0 && channel < int(voices_.size()); }
  // True while `channel` is a Playing voice of this owner; a Releasing voice no longer counts.
  bool owns(const void* owner, int channel) const {
    sync();
    std::lock_guard guard(lock_);
    return valid(channel) && voices_[size_t(channel)].owner == owner && voices_[size_t(channel)].state == Voice::Playing;
  }

  template <class F>
  void change(int channel, F f) {
    if (!valid(channel)) return;
    sync();
    std::lock_guard guard(lock_);
    Voice& v = voices_[size_t(channel)];
    if (v.state == Voice::Playing) f(v);
  }
  template <class F>
  auto query(int channel, F f) const -> decltype(f(std::declval<const Voice&>())) {
    sync();
    std::lock_guard guard(lock_);
    if (!valid(channel) || voices_[size_t(channel)].state != Voice::Playing) return {};
    return f(voices_[size_t(channel)]);
  }

  // A free voice; else the one to take over: a fading one, or the lowest priority at
  // most `priority` (the oldest of equals). Music voices are never taken.
  int allocate(int priority) {
    // The first pass searches round-robin from cursor_, so freed voices are reused in turn. The
    // second pass takes any Releasing voice at once. Otherwise it takes the lowest priority not
    // above the request, and the smallest serial among equals: a request of 100 against voices at
    // 50 (serial 7), 50 (serial 3) and 120 takes the serial-3 voice. Music, requesting 256, can
    // take any sample voice but never another music voice.
    const int count = int(voices_.size());
    for (int i = 0; i < count; ++i) {
      int at = (cursor_ + i) % count;
      if (voices_[size_t(at)].state == Voice::Free) {
        cursor_ = (at + 1) % count;
        return at;
      }
    }
    int best = -1;
    for (int i = 0; i < count; ++i) {
      const Voice& v = voices_[size_t(i)];
      if (v.state == Voice::Releasing) return i;
      if (v.priority >= kMusicPriority || v.priority > priority) continue;
      const Voice* b = best < 0 ? nullptr : &voices_[size_t(best)];
      if (!b || v.priority < b->priority || (v.priority == b->priority && v.serial < b->serial)) best = i;
    }
    return best;
  }

  void begin(Voice& v, const void* owner, int priority, int frequency, int volume, bool paused) {
    // Resets every field first, so nothing from the previous owner remains. The serial grows by
    // one with each start and orders voices by age.
    v = Voice{};
    setState(v, Voice::Playing);
    v.owner = owner;
    v.priority = priority;
    v.frequency = frequency;
    v.volume = volume;
    v.paused = paused;
    v.serial = ++serial_;
  }

  // Starts at its target gains: the first frame is the sound's own.
  void settle(Voice& v) {
    // Places the voice against the current listener before its gains are computed.
    place3D(v, listener_);
    targetGains(v, v.targetL, v.targetR);
    v.gainL = v.targetL;
    v.gainR = v.targetR;
  }

  // Fades out, then frees: the index stops being "playing" at once.
  void release(Voice& v) {
    // Only a Playing voice starts to fade. mixVoice frees it once its gains reach zero.
    if (v.state == Voice::Playing) setState(v, Voice::Releasing);
  }

  void setState(Voice& v, Voice::State state) {
    v.state = state;
    // The flag's index comes from the voice's offset in voices_. The release store pairs with the
    // acquire in isPlaying.
    playing_[size_t(&v - voices_.data())].store(state == Voice::Playing, std::memory_order_release);
  }

  // Returns the voice index, or -1 when every voice is music. The ring carries stereo frames at
  // the source's rate, which the step resamples to the engine rate.
  int startFeed(const void* owner, Feed& feed, int volume) {
    std::shared_ptr<Ring> ring = feed.restart();  // decodes outside the mixer's lock
    feeder_.wake();
    sync();
    std::lock_guard guard(lock_);
    const int index = allocate(kMusicPriority);
    if (index < 0) return -1;
    Voice& v = voices_[size_t(index)];
    begin(v, owner, kMusicPriority, feed.source->rate(), volume, false);
    v.ring = std::move(ring);
    v.sourceChannels = 2;
    settle(v);
    return index;
  }

  void stopFeed(const void* owner, int channel) {
    if (owns(owner, channel)) stop(channel);
  }

  // ---- the mix

  void mix(float* out, int frames) {
    // The lock is held for the whole callback. The output is zeroed, then each non-free voice adds
    // into it block by block.
    std::lock_guard guard(lock_);
    std::fill(out, out + 2 * frames, 0.0f);
    for (int done = 0; done < frames; done += kMaxBlock) {
      const int n = std::min(kMaxBlock, frames - done);
      for (Voice& v : voices_)
        if (v.state != Voice::Free) mixVoice(v, out + 2 * done, n);
    }
  }

  void mixVoice(Voice& v, float* out, int n) {
    float tl, tr;
    // A change in target starts a kRampFrames ramp from the current gain instead of a jump, so
    // volume and pan changes do not click.
    targetGains(v, tl, tr);
    if (tl != v.targetL || tr != v.targetR) {
      v.targetL = tl;
      v.targetR = tr;
      v.stepL = (tl - v.gainL) / kRampFrames;
      v.stepR = (tr - v.gainR) / kRampFrames;
      v.rampLeft = kRampFrames;
    }
    if (v.rampLeft == 0 && v.gainL == 0 && v.gainR == 0 && (v.paused || v.state == Voice::Releasing)) {
      if (v.state == Voice::Releasing) freeVoice(v);
      return;  // silent and held: a paused voice keeps its place
    }
    // The step is measured in source frames per output frame. A 22050 Hz sample on a 44100 Hz
    // engine with a doppler factor of 1 advances 0.5 per frame.
    const double step = std::clamp(double(v.frequency) * v.doppler / options_.rate, 0.0, double(kMaxStep));
    // A silent sample only moves its position. A ring voice always mixes, because its ring has to
    // be consumed.
    if (!v.ring && v.rampLeft == 0 && v.gainL == 0 && v.gainR == 0) {
      skipFrames(v, n, step);  // inaudible: only time passes
      return;
    }
    if (v.ring) mixRing(v, out, n, step);
    else mixFrames(v, v.data, v.frames, v.loop, true, out, n, step);
  }

  // Mixes up to n frames from `data`; `ends`: past the last frame is silence (else
  // the data goes on beyond what is here). Returns the frames produced; the voice is
  // freed when a sample without loop runs out.
  int mixFrames(Voice& v, const float* data, long frames, bool loop, bool ends, float* out, int n, double step) {
    // Records the first time it is mixed, only once per start.
    if (!v.firstMixed) v.firstMixed = steadyNanos();
    const int ch = v.sourceChannels;
    // With mono data `right` is 0, so both sides read the same value.
    const int right = ch - 1;
    double pos = v.position;
    int i = 0;
    for (; i < n; ++i) {
      const long at = long(pos);
      if (at >= frames) break;
      long next = at + 1;
      if (next >= frames && !loop && !ends) break;  // wait for more data
      // Linear interpolation: at pos 10.25 the result is 0.75 of frame 10 plus 0.25 of frame 11.
      const float frac = float(pos - double(at));
      const float* a = data + at * ch;
      float bl = 0, br = 0;
      // Past the last frame a loop blends toward frame 0; otherwise it blends toward silence.
      if (next < frames || loop) {
        const float* b = data + (next < frames ? next : 0) * ch;
        bl = b[0];
        br = b[right];
      }
      const float l = a[0] + (bl - a[0]) * frac;
      const float r = a[right] + (br - a[right]) * frac;
      if (v.rampLeft > 0) {
        v.gainL += v.stepL;
        v.gainR += v.stepR;
        // At the end of the ramp the gains snap to their exact targets, dropping any error the
        // repeated additions built up.
        if (--v.rampLeft == 0) {
          v.gainL = v.targetL;
          v.gainR = v.targetR;
        }
      }
      out[2 * i] += l * v.gainL;
      out[2 * i + 1] += r * v.gainR;
      pos += step;
      // fmod keeps the fractional part, so the pitch stays even across the loop point.
      if (loop && pos >= double(frames)) pos = std::fmod(pos, double(frames));
    }
    v.position = pos;
    if (!loop && ends && long(pos) >= frames) freeVoice(v);
    return i;
  }

  // Moves time forward as mixFrames would: a looping sample wraps, and a one-shot sample is freed
  // once it passes its end.
  void skipFrames(Voice& v, int n, double step) {
    if (!v.firstMixed) v.firstMixed = steadyNanos();
    v.position += n * step;
    if (v.position < double(v.frames)) return;
    if (v.loop) v.position = std::fmod(v.position, double(v.frames));
    else freeVoice(v);
  }

  void mixRing(Voice& v, float* out, int n, double step) {
    // Covers the n steps plus the next frame for interpolation and one more for rounding: position
    // 0.5, n 1024 and step 1 give 1026.
    const size_t need = size_t(v.position + n * step) + 2;
    size_t got = v.ring->peek(scratch_.data(), need);
    // A playing stream's decoder is still filling its ring; a stopped one's may not be.
    const bool wait = waitsForDecoder() && v.state == Voice::Playing;
    // Waits at most 20000 times 100 µs, about two seconds, while waking the feeder.
    for (int waited = 0; wait && got < need && !v.ring->finished() && waited < 20000; ++waited) {
      feeder_.wake();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      got = v.ring->peek(scratch_.data(), need);
    }
    // The end is true only when the decoder has finished and everything left has been peeked, so
    // silence past the end is final.
    const bool ends = v.ring->finished() && got == v.ring->readable();
    std::shared_ptr<Ring> ring = v.ring;  // mixFrames may free the voice
    mixFrames(v, scratch_.data(), long(got), false, ends, out, n, step);
    // The whole frames played are removed from the ring, and the position keeps only its fraction,
    // relative to the new front of the ring.
    const size_t used = size_t(v.position);
    ring->consume(used);
    if (v.state != Voice::Free) v.position -= double(used);
  }

  void freeVoice(Voice& v) {
    setState(v, Voice::Free);
    v.owner = nullptr;
    v.ring.reset();
  }

  Options options_;
  std::vector<Voice> voices_;
  std::unique_ptr<std::atomic<bool>[]> playing_;  // state == Playing, per voice
  std::vector<float> scratch_;
  mutable std::mutex lock_;  // voices and the listener
  // Where the next search for a free voice starts.
  int cursor_ = 0;
  // Grows with each start; a smaller value means an older voice.
  uint64_t serial_ = 0;
  Listener listener_;
  CdState cd_;
  // List nodes do not move, so the raw pointers returned to callers stay valid until the matching
  // free or close.
  std::list<std::unique_ptr<Sample>> samples_;
  std::list<std::unique_ptr<Stream>> streams_;
  std::list<std::unique_ptr<Song>> songs_;
  Feeder feeder_;
  std::unique_ptr<OutputSink> sink_;
};

}  // namespace

std::unique_ptr<Engine> createEngine(const Options& options) {
  // Accepts rates from 8000 to 192000 and at least one channel. Returns null when the chosen
  // output cannot start.
  if (options.rate < 8000 || options.rate > 192000 || options.channels < 1) return nullptr;
  auto engine = std::make_unique<Mixer>(options);
  if (!engine->start()) return nullptr;
  return engine;
}

}  // namespace snd
