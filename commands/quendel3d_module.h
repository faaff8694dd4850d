// The 3D module's shared helpers, private to commands/quendel3d*.cpp. The world itself
// is opened by Graphics3D and closed with the display (commands/graphics.cpp, through
// engine3d's World); this module reaches it through World::current().
#pragma once

#include <span>

#include "core/registry.h"
#include "engine3d/camera.h"
#include "engine3d/light.h"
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

// The argument as a camera, light or model: "Entity does not exist" for a handle that is
// no live entity, "Entity is not a camera" (a light, a model) for another kind.
e3d::Camera* cameraArg(int handle);
e3d::Light* lightArg(int handle);
e3d::Model* modelArg(int handle);

std::span<const SymbolEntry> entitySymbols();
std::span<const SymbolEntry> cameraSymbols();
std::span<const SymbolEntry> lightSymbols();
std::span<const SymbolEntry> renderSymbols();

}  // namespace qd::commands::quendel3d
