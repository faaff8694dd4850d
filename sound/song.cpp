// Song renderers: libxmp for tracker modules, libfluidsynth for MIDI. Each song has
// its own player (and, for MIDI, its own synthesizer), so songs that play at once
// keep independent state and volume.
#include "sound/song.h"

#include <fluidsynth.h>
#include <xmp.h>

#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

namespace snd {
namespace {

// Picks a renderer by the file's first bytes: data starting with the MIDI header tag must pass
// validMidi and then gets its own settings, synthesizer, soundfont and player, while anything else
// is handed to libxmp as a tracker module. Both renderers hold the shared byte buffer for their
// whole life and report stereo at the requested rate. open() must succeed before read() or
// rewind() is used, and it ends by calling rewind(), so a freshly opened song already stands at
// its start. read() turns each library's output into interleaved float frames.
class TrackerSong final : public Source {
 public:
  TrackerSong(std::shared_ptr<const std::vector<uint8_t>> bytes, int rate) : bytes_(std::move(bytes)) {
    rate_ = rate;
    channels_ = 2;
  }
  // Teardown follows how far open() got: the player is ended only if it was started and the module
  // released only if it was loaded, so a failed open frees just the context.
  ~TrackerSong() override {
    if (!context_) return;
    if (playing_) xmp_end_player(context_);
    if (loaded_) xmp_release_module(context_);
    xmp_free_context(context_);
  }

  bool open() {
    context_ = xmp_create_context();
    if (!context_) return false;
    // libxmp takes a non-const pointer, hence the cast. On failure loaded_ stays false.
    if (xmp_load_module_from_memory(context_, const_cast<uint8_t*>(bytes_->data()), long(bytes_->size())) != 0) return false;
    loaded_ = true;
    return rewind();
  }

  long read(float* out, long frames) override {
    // Two 16-bit values per stereo frame: 2048 frames give 4096 values, so 8192 bytes are asked of
    // xmp_play_buffer.
    pcm_.resize(size_t(frames) * 2);
    // Loop count 0: the module plays on forever, following its own loop points.
    if (xmp_play_buffer(context_, pcm_.data(), int(pcm_.size() * sizeof(int16_t)), 0) != 0) return 0;
    // Dividing by 32768 maps the 16-bit range onto -1.0 up to just under 1.0.
    for (size_t i = 0; i < pcm_.size(); ++i) out[i] = float(pcm_[i]) / 32768.0f;
    // A failed play returns 0 frames, which the decoding thread takes as the end of the source and
    // finishes the ring.
    return frames;
  }

  bool rewind() override {
    if (playing_) xmp_end_player(context_);
    // A failed start leaves playing_ false, so neither a later rewind nor the destructor ends a
    // player that never ran.
    playing_ = xmp_start_player(context_, rate_, 0) == 0;
    return playing_;
  }

 private:
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  xmp_context context_ = nullptr;
  std::vector<int16_t> pcm_;
  bool loaded_ = false, playing_ = false;
};

// The General MIDI soundfonts the setup installs, most general name first.
const char* const kSoundfonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

class MidiSong final : public Source {
 public:
  MidiSong(std::shared_ptr<const std::vector<uint8_t>> bytes, int rate) : bytes_(std::move(bytes)) {
    rate_ = rate;
    channels_ = 2;
  }
  ~MidiSong() override {
    if (player_) delete_fluid_player(player_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }

  bool open() {
    static std::once_flag quiet;
    // The log functions are process-wide in libfluidsynth, so they are silenced once for every
    // MIDI song.
    std::call_once(quiet, [] {
      for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    });
    const char* soundfont = nullptr;
    // The first readable path in list order wins; with none readable, open fails and openSong
    // returns null.
    for (const char* path : kSoundfonts)
      if (::access(path, R_OK) == 0) {
        soundfont = path;
        break;
      }
    if (!soundfont) return false;
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", double(rate_));
    fluid_settings_setnum(settings_, "synth.gain", 0.8);
    // With the internal locking off, one synthesizer must never be driven from two threads at
    // once.
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    // Events are timed by the samples rendered, not by the system clock.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    synth_ = new_fluid_synth(settings_);
    // Anything already created is freed by the destructor when this fails.
    if (!synth_ || fluid_synth_sfload(synth_, soundfont, 1) == FLUID_FAILED) return false;
    return rewind();
  }

  long read(float* out, long frames) override {
    // Left goes to offset 0 and right to offset 1 of the same buffer, both with a stride of 2,
    // which gives interleaved stereo.
    if (fluid_synth_write_float(synth_, int(frames), out, 0, 2, out, 1, 2) != FLUID_OK) {
      failed_ = true;
      return 0;
    }
    return frames;
  }

  // A fresh player from the song's bytes, with the synthesizer silenced and reset.
  bool rewind() override {
    if (player_) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
      player_ = nullptr;
    }
    // The reset silences notes still sounding from the old player, so a restart carries no hanging
    // notes.
    fluid_synth_system_reset(synth_);
    player_ = new_fluid_player(synth_);
    if (!player_ || fluid_player_add_mem(player_, bytes_->data(), bytes_->size()) != FLUID_OK) return false;
    // A loop count of -1 repeats the song without end.
    fluid_player_set_loop(player_, -1);
    return fluid_player_play(player_) == FLUID_OK;
  }

 private:
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
};

// Only the four-byte tag is checked here. Data that has it but fails validMidi is rejected, not
// retried as a tracker module.
bool isMidi(const std::vector<uint8_t>& bytes) { return bytes.size() >= 4 && std::memcmp(bytes.data(), "MThd", 4) == 0; }

}  // namespace

std::unique_ptr<Source> openSong(std::shared_ptr<const std::vector<uint8_t>> bytes, int rate) {
  // Null or empty data is refused before either library is touched.
  if (!bytes || bytes->empty()) return nullptr;
  if (isMidi(*bytes)) {
    if (!validMidi(bytes->data(), bytes->size())) return nullptr;
    auto song = std::make_unique<MidiSong>(std::move(bytes), rate);
    if (!song->open()) return nullptr;
    return song;
  }
  auto song = std::make_unique<TrackerSong>(std::move(bytes), rate);
  if (!song->open()) return nullptr;
  return song;
}

}  // namespace snd
