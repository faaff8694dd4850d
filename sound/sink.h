// Where the mix goes: a sink pulls blocks of interleaved stereo floats from the mixer
// through a render function. The engine makes the null and WAV-file sinks itself; the
// audio device is the platform's, handed in through Options::openDevice.
#pragma once

#include <functional>
#include <memory>

namespace snd {

using RenderFn = std::function<void(float* stereo, int frames)>;

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual const char* name() const = 0;
  // Brings the output up to the present before the mix changes or is asked about (the
  // clocked sinks: so that a change lands, and a channel ends, at its clock time).
  virtual void sync() {}
  // A sink with a real-time deadline cannot wait for the decoder; one timed by a clock
  // can, so that what it mixes depends on the program and the clock alone.
  virtual bool realtime() const { return true; }
};

// Opens the system's audio device at this rate and buffer size; null when there is none.
using DeviceOpener = std::function<std::unique_ptr<OutputSink>(int rate, int frames, RenderFn render)>;

}  // namespace snd
