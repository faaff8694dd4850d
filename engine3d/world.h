// The 3D world: the list of root entities, in creation order. One world is open from
// Graphics3D until the display changes or graphics end; closing it
// frees every entity. The scene device will be connected to it later.
#pragma once

#include "entity.h"
#include "library.h"
#include "texture.h"

namespace e3d {

class World {
 public:
  // Textures are made on the display's canvases (none without a display).
  explicit World(gxGraphics* graphics = nullptr);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // Frees every root entity in list order, and with them all their descendants.
  ~World();

  // The open world, or null.
  static World* current();
  // Opens a new world (closing the one that is open) and returns it.
  static World& open();
  // Closes the open world; nothing happens when none is open.
  static void close();
  // How many worlds have been opened: state kept per world (the transformed-vector
  // register) is reset when this changes.
  static unsigned openCount();

  Entity* firstRoot() const { return firstRoot_; }
  Entity* lastRoot() const { return lastRoot_; }

  // Registering a new entity, the last step of every creating command: the parent is
  // set, then the entity and each descendant get a handle (Entity kind) if they have
  // none, are made visible and enabled, and have their collision state reset.
  void registerEntity(Entity* e, Entity* parent);
  // ClearWorld's entities: every root entity, in list order.
  void freeEntities();

  // The texture cache and filters, and the textures and brushes held by handle. They
  // go after the entities, which hold references to them.
  TextureCache& textures() { return textures_; }
  Library& library() { return library_; }

 private:
  friend class Entity;
  Entity *firstRoot_ = nullptr, *lastRoot_ = nullptr;
  TextureCache textures_;
  Library library_;
};

}  // namespace e3d
