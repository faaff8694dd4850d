#include "world.h"

#include "core/handles.h"
#include "gx/gxruntime.h"

namespace e3d {

namespace {

World* openWorld = nullptr;
unsigned worldsOpened = 0;

}  // namespace

World* World::current() { return openWorld; }

World& World::open() {
  close();
  gxRuntime* runtime = gxRuntime::instance();
  openWorld = new World(runtime ? runtime->graphics() : nullptr);
  ++worldsOpened;
  return *openWorld;
}

void World::close() {
  World* world = openWorld;
  openWorld = nullptr;
  delete world;
}

unsigned World::openCount() { return worldsOpened; }

World::World(gxGraphics* graphics) : textures_(graphics) {}

World::~World() { freeEntities(); }

void World::freeEntities() {
  while (firstRoot_) delete firstRoot_;
}

void World::registerEntity(Entity* e, Entity* parent) {
  e->setParent(parent);
  Entity::walk(e, [](Entity* node) {
    if (!node->handle_) node->handle_ = qd::handles().add(qd::HandleKind::Entity, node);
    node->setVisible(true);
    node->setEnabled(true);
    if (Object* o = node->asObject()) o->resetCollisionState();
    return Entity::Walk::Descend;
  });
}

}  // namespace e3d
