// The sound engine's device sink on SDL2 audio.
#include "audio_device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Whether any audio output can exist: a sound server's socket, a sound card, or a driver
// the user named. Without one, probing the drivers only fills standard error with
// their complaints, so the null sink is taken at once.
bool audioOutputPossible() {
  if (std::getenv("SDL_AUDIODRIVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    for (const char* socket : {"/pulse/native", "/pipewire-0"})
      if (std::filesystem::exists(std::string(runtime) + socket)) return true;
  }
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
    if (entry.path().filename().string().rfind("pcmC", 0) == 0) return true;
  return false;
}

class DeviceSink final : public snd::OutputSink {
 public:
  explicit DeviceSink(snd::RenderFn render) : render_(std::move(render)) {}
  ~DeviceSink() override {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const char* name() const override { return "device"; }

  bool open(int rate, int frames) {
    if (!audioOutputPossible() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initialised_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(frames);
    want.callback = callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the device's format
    if (!device_) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 private:
  static void callback(void* self, Uint8* stream, int bytes) {
    static_cast<DeviceSink*>(self)->render_(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
  }
  snd::RenderFn render_;
  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
};

}  // namespace

std::unique_ptr<snd::OutputSink> gxOpenAudioDevice(int rate, int frames, snd::RenderFn render) {
  auto sink = std::make_unique<DeviceSink>(std::move(render));
  if (!sink->open(rate, frames)) return nullptr;
  return sink;
}
