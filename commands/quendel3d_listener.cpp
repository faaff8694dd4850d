// 3D sound: the listener and sounds emitted at entities. Channel handles issued here
// name channels of the audio layer (they answer the channel commands like any other) and
// are withdrawn when the module goes, before the audio object that owns the channels.
#include <unordered_map>

#include "core/errors.h"
#include "core/handles.h"
#include "engine3d/listener.h"
#include "gx/gxaudio.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

std::unordered_map<gxChannel*, int> channelHandles;

int CreateListener(int parent, float rolloff, float doppler, float distance) {
  e3d::World& w = world();
  e3d::Entity* p = parentArg(parent);
  if (debugMode && w.listener()) raiseRuntimeError("Listener already created");
  return registerEntity(new e3d::Listener(w, rolloff, doppler, distance), p);
}

int EmitSound(int sound, int entity) {
  e3d::Entity* e = entityArg(entity);
  e3d::Object* o = e->asObject();
  if (!o) raiseRuntimeError("Entity is not an object");
  if (debugMode && !world().listener()) raiseRuntimeError("No Listener created");
  if (!sound) return 0;
  gxSound* s = handles().get<gxSound>(sound, HandleKind::Sound, "Sound does not exist");
  gxChannel* channel = e3d::emitSound(*o, s);
  if (!channel) return 0;
  auto [it, added] = channelHandles.try_emplace(channel, 0);
  if (added) it->second = handles().add(HandleKind::Channel, channel);
  return it->second;
}

const SymbolEntry kListenerSymbols[] = {
    {"%CreateListener%parent#rolloff_factor=1#doppler_scale=1#distance_scale=1", QD_COMMAND(CreateListener)},
    {"%EmitSound%sound%entity", QD_COMMAND(EmitSound)},
};

}  // namespace

std::span<const SymbolEntry> listenerSymbols() { return kListenerSymbols; }

void releaseChannelHandles() {
  for (const auto& [channel, handle] : channelHandles) handles().remove(handle);
  channelHandles.clear();
}

}  // namespace qd::commands::quendel3d
