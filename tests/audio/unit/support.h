// Helpers of the audio unit tests: fixture paths, an engine on the pull output, and
// rendering its mix into measurable signals.
#pragma once

#include <memory>
#include <string>

#include "sound/engine.h"
#include "tests/audio/measure.h"

namespace audiotest {

inline std::string fixture(const std::string& name) { return std::string(AUDIO_FIXTURES) + "/" + name; }

inline snd::Options pullOptions() {
  snd::Options options;
  options.output = snd::Output::Pull;
  return options;
}

inline std::unique_ptr<snd::Engine> pullEngine() { return snd::createEngine(pullOptions()); }

struct Capture {
  Signal left, right;
  double seconds() const { return double(left.samples.size()) / left.rate; }
};

// Appends `seconds` of the engine's mix to the capture, in blocks of 512 frames.
inline void render(snd::Engine& engine, double seconds, Capture& capture) {
  const int frames = int(seconds * engine.rate());
  std::vector<float> block(1024);
  for (int done = 0; done < frames; done += 512) {
    const int n = std::min(512, frames - done);
    engine.render(block.data(), n);
    for (int i = 0; i < n; ++i) {
      capture.left.samples.push_back(block[size_t(2 * i)]);
      capture.right.samples.push_back(block[size_t(2 * i + 1)]);
    }
  }
}

inline Capture render(snd::Engine& engine, double seconds) {
  Capture capture;
  render(engine, seconds, capture);
  return capture;
}

constexpr double kSineRms = 0.5 / 1.41421356;  // the fixtures' sine at half amplitude

}  // namespace audiotest
