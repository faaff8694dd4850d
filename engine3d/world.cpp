/*
 * Keeps at most one open world in a file-scope pointer and counts every opening; open closes any
 * current world before making the new one. capture and animate refill the shared collected_ vector
 * from every root before acting on it, so each call overwrites the previous collection.
 * Registration walks the new entity's whole subtree, giving handles only to nodes without one.
 */
#include "world.h"

#include <utility>

#include "core/handles.h"
#include "gx/gxscene.h"

namespace e3d {

namespace {

World* openWorld = nullptr;
unsigned worldsOpened = 0;

}  // namespace

World* World::current() { return openWorld; }

World& World::open(std::unique_ptr<gxScene> scene, gxGraphics* graphics) {
  close();
  openWorld = new World(std::move(scene), graphics);
  ++worldsOpened;
  return *openWorld;
}

void World::close() {
  World* world = openWorld;
  // The pointer is cleared before the delete, so current() returns null while the world is being
  // destroyed.
  openWorld = nullptr;
  delete world;
}

unsigned World::openCount() { return worldsOpened; }

World::World(std::unique_ptr<gxScene> scene, gxGraphics* graphics)
    : scene_(std::move(scene)), textures_(graphics) {
  // Freeing a texture's canvas also drops its device texture.
  textures_.setScene(scene_.get());
}

World::~World() { freeEntities(); }

void World::capture() {
  collected_.clear();
  for (Entity* root = firstRoot_; root; root = root->nextSibling()) root->collectVisible(collected_);
  for (Object* o : collected_) o->capture();
}

void World::animate(float elapsed) {
  collected_.clear();
  for (Entity* root = firstRoot_; root; root = root->nextSibling()) root->collectEnabled(collected_);
  for (Object* o : collected_) o->animate(elapsed);
}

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
