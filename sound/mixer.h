// The mixer's voices and the 3D model: what one voice plays and how it is placed.
// Private to sound/.
#pragma once

#include <cstdint>
#include <memory>

#include "sound/engine.h"
#include "sound/ring.h"

namespace snd {

struct Listener {
  Vec3 position, velocity;
  Vec3 forward{0, 0, 1}, up{0, 1, 0};
  float rolloff = 1, doppler = 1, distance = 1;
};

struct Voice {
  enum State : uint8_t { Free, Playing, Releasing };
  State state = Free;
  const void* owner = nullptr;         // the Sample, Stream or Song it plays
  const float* data = nullptr;         // a sample's frames, or null for a ring
  long frames = 0;
  int sourceChannels = 1;
  std::shared_ptr<Ring> ring;
  bool loop = false;
  bool paused = false;
  double position = 0;                 // in source frames (fractional)
  int frequency = 44100;
  int volume = 255;
  int pan = 128;
  int priority = 128;
  uint64_t serial = 0;                 // order of starting, for stealing the oldest
  int64_t firstMixed = 0;
  // 3D placement and its results.
  bool is3D = false;
  Vec3 position3D, velocity3D;
  float gain3D = 1, pan3D = 0, doppler = 1;
  // Click-free gains: the current ones move towards the targets over a short ramp.
  float gainL = 0, gainR = 0, targetL = 0, targetR = 0, stepL = 0, stepR = 0;
  int rampLeft = 0;
};

// Recomputes gain3D, pan3D and doppler of a 3D voice for the listener.
void place3D(Voice& voice, const Listener& listener);
// The voice's target gains from volume, pan, 3D placement and its state.
void targetGains(const Voice& voice, float& left, float& right);

constexpr int kRampFrames = 256;
constexpr int kMaxStep = 16;  // highest playback rate, as a multiple of the output rate

}  // namespace snd
