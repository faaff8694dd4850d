// The 3D module's shared helpers, private to commands/quendel3d*.cpp. The world itself
// is opened by Graphics3D and closed with the display (commands/graphics.cpp, through
// engine3d's World); this module reaches it through World::current().
#pragma once

#include <span>

#include "core/registry.h"
#include "engine3d/camera.h"
#include "engine3d/light.h"
#include "engine3d/mesh.h"
#include "engine3d/world.h"

namespace qd::commands::quendel3d {

// The open world; without one, "3D Graphics mode not set".
e3d::World& world();
// The live entity of a handle; any other value raises "Entity does not exist".
e3d::Entity* entityArg(int handle);
// A parent argument: null for 0, else a live entity; any other value raises "Parent
// entity does not exist".
e3d::Entity* parentArg(int handle);
// The last step of every creating command: e is attached to parent and registered
// with its descendants (handles, visible, enabled, collision state reset). Its handle.
int registerEntity(e3d::Entity* e, e3d::Entity* parent);

// The argument as a camera or light: "Entity does not exist" for a handle that is no live
// entity, "Entity is not a camera" (a light) for another kind.
e3d::Camera* cameraArg(int handle);
e3d::Light* lightArg(int handle);
// Checked in every mode: "Texture does not exist", "Brush does not exist", "Surface does
// not exist", "Entity is not a model", "Entity is not a mesh".
e3d::TextureRef& textureArg(int handle);
e3d::Brush& brushArg(int handle);
e3d::Surface* surfaceArg(int handle);
e3d::Model* modelArg(int handle);
e3d::Mesh* meshArg(int handle);
// Components 0..255 as the engine's 0..1.
inline float colorComponent(float c) { return c * 0.003921569f; }
inline void colorComponents(float out[3], float r, float g, float b) {
  out[0] = colorComponent(r), out[1] = colorComponent(g), out[2] = colorComponent(b);
}

// A value the module keeps for the open world (CameraProject's results, the TForm
// register): back to T{} whenever a new world opens.
template <class T>
T& perWorld() {
  static T value;
  static unsigned world = 0;
  if (world != e3d::World::openCount()) {
    world = e3d::World::openCount();
    value = {};
  }
  return value;
}

std::span<const SymbolEntry> entitySymbols();
std::span<const SymbolEntry> cameraSymbols();
std::span<const SymbolEntry> lightSymbols();
std::span<const SymbolEntry> renderSymbols();
std::span<const SymbolEntry> textureSymbols();
std::span<const SymbolEntry> brushSymbols();
std::span<const SymbolEntry> meshSymbols();
std::span<const SymbolEntry> surfaceSymbols();
std::span<const SymbolEntry> modelSymbols();
std::span<const SymbolEntry> spriteSymbols();
std::span<const SymbolEntry> planeSymbols();
std::span<const SymbolEntry> collisionSymbols();
std::span<const SymbolEntry> animationSymbols();
std::span<const SymbolEntry> mirrorSymbols();
std::span<const SymbolEntry> listenerSymbols();
// The channel handles EmitSound issued, withdrawn as the module goes.
void releaseChannelHandles();
std::span<const SymbolEntry> md2Symbols();
std::span<const SymbolEntry> terrainSymbols();
std::span<const SymbolEntry> bspSymbols();

}  // namespace qd::commands::quendel3d
