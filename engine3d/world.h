// The 3D world: the list of root entities, in creation order, and the scene device it
// draws through. One world is open from Graphics3D until the display changes or graphics
// end; closing it frees every entity and then the scene device.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "entity.h"
#include "library.h"
#include "render.h"
#include "texture.h"

class gxScene;

namespace e3d {

class World {
 public:
  // Draws through the scene device (none: the world renders nothing, as in engine
  // tests); textures are made on the display's canvases (none without a display).
  explicit World(std::unique_ptr<gxScene> scene = nullptr, gxGraphics* graphics = nullptr);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // Frees every root entity in list order, and with them all their descendants; then
  // the scene device.
  ~World();

  // The open world, or null.
  static World* current();
  // Opens a new world (closing the one that is open) on the scene device and returns
  // it. Without a device the world renders nothing (engine tests).
  static World& open(std::unique_ptr<gxScene> scene = nullptr, gxGraphics* graphics = nullptr);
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

  gxScene* scene() const { return scene_.get(); }
  // The 3D sound listener (listener.h), or null.
  Listener* listener() const { return listener_; }
  void setListener(Listener* listener) { listener_ = listener; }

  // CaptureWorld: every visible object keeps its state as the start of the next tween.
  void capture();
  // RenderWorld (render_pass.cpp): every camera, highest order first, draws the visible
  // models into the scene's target with the state tweened from the captured one.
  void render(float tween);
  // Triangles the last render drew.
  int trisRendered() const { return trisRendered_; }

  // Collisions (collision_world.cpp). Types run from 0 to 999; methods 1 ellipsoid to
  // sphere, 2 to polygons, 3 to box; responses 1 stop, 2 slide, 3 slide without
  // sliding down slopes.
  static constexpr int kCollisionTypes = 1000;
  struct CollisionRule {
    int type, method, response;
  };
  // Appends the rule to the source type's list unless the list has one for that
  // destination type. Types, methods or responses out of range are ignored.
  void addCollisionRule(int source, int destination, int method, int response);
  void clearCollisionRules();
  // UpdateWorld: every enabled object in collection order takes its step (animation,
  // then its collisions, then its velocity and previous transform).
  void update(float elapsed);
  // How many UpdateWorlds have begun; an object's records belong to one of them.
  unsigned updates() const { return updates_; }
  // Stats3D 0: triangles mesh colliders looked at since the last UpdateWorld began.
  uint64_t& trianglesExamined() { return trianglesExamined_; }
  // Stats3D 1 and 2: the most vertices and triangles one terrain has sent to the device.
  struct TerrainPeaks {
    int vertices = 0, triangles = 0;
  };
  TerrainPeaks& terrainPeaks() { return terrainPeaks_; }

  // Picks (pick.cpp). The result of the last pick, read by the Picked commands: when
  // nothing was hit, entity is 0 and time 1 and the rest stays as it was.
  struct Picked {
    int entity = 0;
    Vector point;
    Collision hit;
  };
  // The nearest hit along the line among the enabled objects with a pick mode, each
  // tested by its mode in its current place; the object hit, or null.
  Object* pick(const Line& line, float radius);
  const Picked& picked() const { return picked_; }
  // EntityVisible: whether no enabled obscurer other than the two lies on the line
  // between their world positions. The pick result is kept.
  bool visible(Object& source, Object& destination);
  // The texture cache and filters, and the textures and brushes held by handle. They
  // go after the entities, which hold references to them.
  TextureCache& textures() { return textures_; }
  Library& library() { return library_; }

 private:
  friend class Entity;
  struct Pass;
  struct Deferred {
    Model* model;
    size_t queue;
    float distance;
  };
  void renderCamera(Camera* camera, Pass& pass);
  // The models seen from `eye` (the camera's render transform, or its reflection).
  void renderView(Camera* camera, const Transform& eye, Pass& pass);
  bool prepareModel(Model* model, RenderView& view, size_t& queue);
  void drawQueue(const std::vector<RenderItem>& items, bool reversed);
  void collide(Object& mover);
  // The enabled objects from every root, in collection order.
  std::vector<Object*>& collectEnabled(std::vector<Object*>& out);

  Entity *firstRoot_ = nullptr, *lastRoot_ = nullptr;
  Listener* listener_ = nullptr;
  std::unique_ptr<gxScene> scene_;
  int trisRendered_ = 0;
  // Reused from frame to frame: the frame's collection and one queue per drawn model.
  std::vector<Object*> collected_;
  std::vector<RenderQueue> queues_;
  size_t queuesUsed_ = 0;
  std::vector<Deferred> deferred_;
  std::vector<CollisionRule> rules_[kCollisionTypes];
  std::vector<Object*> typed_[kCollisionTypes];  // this update's objects of each type
  std::vector<Object*> updated_, pickable_;
  unsigned updates_ = 0;
  uint64_t trianglesExamined_ = 0;
  TerrainPeaks terrainPeaks_;
  Picked picked_;
  TextureCache textures_;
  Library library_;
};

}  // namespace e3d
