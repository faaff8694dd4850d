// The 3D world: the list of root entities, in creation order, and the scene device it
// draws through. One world is open from Graphics3D until the display changes or graphics
// end; closing it frees every entity and then the scene device.
#pragma once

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

  // The animation step of UpdateWorld: every enabled object, collected from every root
  // (parents first), animates by the elapsed time. The collision pass joins it there.
  void animate(float elapsed);
  // CaptureWorld: every visible object keeps its state as the start of the next tween.
  void capture();
  // RenderWorld (render_pass.cpp): every camera, highest order first, draws the visible
  // models into the scene's target with the state tweened from the captured one.
  void render(float tween);
  // Triangles the last render drew.
  int trisRendered() const { return trisRendered_; }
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
  bool prepareModel(Model* model, RenderView& view, size_t& queue);
  void drawQueue(const std::vector<RenderItem>& items, bool reversed);

  Entity *firstRoot_ = nullptr, *lastRoot_ = nullptr;
  std::unique_ptr<gxScene> scene_;
  int trisRendered_ = 0;
  // Reused from frame to frame: the frame's collection and one queue per drawn model.
  std::vector<Object*> collected_;
  std::vector<RenderQueue> queues_;
  size_t queuesUsed_ = 0;
  std::vector<Deferred> deferred_;
  TextureCache textures_;
  Library library_;
};

}  // namespace e3d
