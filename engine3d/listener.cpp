// The listener and emitted sounds, over the audio layer's 3D operations.
#include "listener.h"

#include <algorithm>

#include "gx/gxaudio.h"
#include "world.h"

namespace e3d {
namespace {

snd::Vec3 vec(const Vector& v) { return {v.x, v.y, v.z}; }

}  // namespace

Listener::Listener(World& world, float rolloff, float doppler, float distance) : Object(world) {
  // Registered before send, which reads the world transform and velocity from this object.
  world.setListener(this);
  if (gxAudio* audio = gxAudio::instance()) audio->setListenerFactors(rolloff, doppler, distance);
  send();
}

Listener::~Listener() {
  // Only clears the slot if it still points here, so a later listener that replaced this one keeps
  // it.
  if (world().listener() == this) world().setListener(nullptr);
}

void Listener::send() const {
  gxAudio* audio = gxAudio::instance();
  if (!audio) return;
  const Transform& t = getWorldTransform();
  // Forward is the k axis and up the j axis of the world transform, following the +z forward and
  // +y up convention.
  audio->setListener(vec(t.v), vec(velocity()), vec(t.m.k), vec(t.m.j));
}

gxChannel* emitSound(Object& object, gxSound* sound) {
  gxAudio* audio = gxAudio::instance();
  if (!audio || !sound) return nullptr;
  gxChannel* channel = audio->play3D(sound, vec(object.getWorldPosition()), vec(object.velocity()));
  if (!channel) return nullptr;
  auto& list = object.emitted();
  // A channel already listed is not added again, so updateEmitted moves it once per pass.
  if (std::find(list.begin(), list.end(), channel) == list.end()) list.push_back(channel);
  return channel;
}

void updateEmitted(const std::vector<Object*>& objects) {
  // Without audio the lists are left as they are, stopped channels included.
  if (!gxAudio::instance()) return;
  for (Object* o : objects) {
    auto& list = o->emitted();
    if (list.empty()) continue;
    // Stopped channels are dropped first, so set3D is called only on channels still playing.
    std::erase_if(list, [](gxChannel* c) { return !c->isPlaying(); });
    for (gxChannel* c : list) c->set3D(vec(o->getWorldPosition()), vec(o->velocity()));
  }
}

}  // namespace e3d
