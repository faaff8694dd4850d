// Output backends: where the mix goes. Each backend pulls blocks from the mixer
// through a render function. Private to sound/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace snd {

using RenderFn = std::function<void(float* stereo, int frames)>;

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual const char* name() const = 0;
  // Brings the output up to the present before the mix changes (the WAV file sink:
  // so that a change lands at the clock time it was made).
  virtual void sync() {}
};

// The system's audio device through SDL2; null when there is none.
std::unique_ptr<OutputSink> openDevice(int rate, int frames, RenderFn render);
// Consumes the mix in real time and discards it.
std::unique_ptr<OutputSink> openNullSink(int rate, RenderFn render);
// Writes 16-bit stereo WAV, as many frames as `clock` (milliseconds) has advanced
// since the start; null when the file cannot be created.
std::unique_ptr<OutputSink> openWavFile(const std::string& path, int rate, std::function<int64_t()> clock, RenderFn render);

}  // namespace snd
