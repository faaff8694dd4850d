// The 3D sound listener and the entities' side of 3D sound. The world has at most one
// listener; it tells the audio device its factors when made and its place, velocity,
// forward (its k axis) and up (its j axis) when made and after every RenderWorld.
// EmitSound plays a sound at an object; the object keeps the channel and, each
// RenderWorld, moves it to where the object is drawn (channels that stopped are
// dropped).
#pragma once

#include <vector>

#include "entity.h"

class gxChannel;
class gxSound;

namespace e3d {

class Listener : public Object {
 public:
  // Becomes the world's listener (replacing any other) and, when audio is open, sets
  // the audio device's factors and sends its state.
  Listener(World& world, float rolloff, float doppler, float distance);
  // No longer the world's listener.
  ~Listener() override;
  Listener* asListener() override { return this; }

  // Position, velocity, forward and up to the audio device, if one is open.
  void send() const;
};

// EmitSound: the sound played in 3D at the object's place with its velocity; the channel
// joins the object's list once. Null without audio or when no channel could be had.
gxChannel* emitSound(Object& object, gxSound* sound);
// RenderWorld's step for the objects it collected: every channel still playing follows
// its object; stopped ones leave the list.
void updateEmitted(const std::vector<Object*>& objects);

}  // namespace e3d
