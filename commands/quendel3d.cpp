// The 3D module: the scene's commands. Its world belongs to the display: Graphics3D
// opens it, and any change of display or the end of graphics closes it
// (commands/graphics.cpp). Entities are in quendel3d_entities.cpp, cameras in
// quendel3d_cameras.cpp, lights in quendel3d_lights.cpp, the world's passes and settings
// in quendel3d_render.cpp, collisions and picks in quendel3d_collisions.cpp; this file
// holds the shared helpers and the module's link, create and destroy steps.
#include "core/errors.h"
#include "core/handles.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {

// Handles are looked up in every mode, debugger or not: a stale or foreign handle raises
// its message instead of reaching through a freed entity.
e3d::World& world() {
  e3d::World* w = e3d::World::current();
  if (!w) raiseRuntimeError("3D Graphics mode not set");
  return *w;
}

e3d::Entity* entityArg(int handle) {
  return handles().get<e3d::Entity>(handle, HandleKind::Entity, "Entity does not exist");
}

e3d::Entity* parentArg(int handle) {
  return handle ? handles().get<e3d::Entity>(handle, HandleKind::Entity, "Parent entity does not exist") : nullptr;
}

e3d::Camera* cameraArg(int handle) {
  e3d::Camera* camera = entityArg(handle)->asCamera();
  if (!camera) raiseRuntimeError("Entity is not a camera");
  return camera;
}

e3d::Light* lightArg(int handle) {
  e3d::Light* light = entityArg(handle)->asLight();
  if (!light) raiseRuntimeError("Entity is not a light");
  return light;
}

e3d::TextureRef& textureArg(int handle) {
  world();
  return *handles().get<e3d::TextureRef>(handle, HandleKind::Texture, "Texture does not exist");
}

e3d::Brush& brushArg(int handle) {
  world();
  return *handles().get<e3d::Brush>(handle, HandleKind::Brush, "Brush does not exist");
}

e3d::Surface* surfaceArg(int handle) {
  world();
  return handles().get<e3d::Surface>(handle, HandleKind::Surface, "Surface does not exist");
}

e3d::Model* modelArg(int handle) {
  e3d::Model* m = entityArg(handle)->asModel();
  if (!m) raiseRuntimeError("Entity is not a model");
  return m;
}

e3d::Mesh* meshArg(int handle) {
  e3d::Model* m = entityArg(handle)->asModel();
  e3d::Mesh* mesh = m ? m->asMesh() : nullptr;
  if (!mesh) raiseRuntimeError("Entity is not a mesh");
  return mesh;
}

int registerEntity(e3d::Entity* e, e3d::Entity* parent) {
  e->world().registerEntity(e, parent);
  return e->handle();
}

void link(RegisterFn reg) {
  registerTable(reg, entitySymbols());
  registerTable(reg, cameraSymbols());
  registerTable(reg, lightSymbols());
  registerTable(reg, renderSymbols());
  registerTable(reg, textureSymbols());
  registerTable(reg, brushSymbols());
  registerTable(reg, meshSymbols());
  registerTable(reg, surfaceSymbols());
  registerTable(reg, modelSymbols());
  registerTable(reg, spriteSymbols());
  registerTable(reg, planeSymbols());
  registerTable(reg, collisionSymbols());
  registerTable(reg, animationSymbols());
  registerTable(reg, mirrorSymbols());
  registerTable(reg, listenerSymbols());
  registerTable(reg, md2Symbols());
  registerTable(reg, terrainSymbols());
  registerTable(reg, bspSymbols());
}

bool create() { return true; }

// The module goes before graphics: the world, if one is open, goes with it.
// The channel handles go too: the audio module, destroyed after this one, frees the
// channels they name.
void destroy() {
  e3d::World::close();
  releaseChannelHandles();
}

}  // namespace qd::commands::quendel3d
