// The scene tree: Entity (a node with a parent, ordered children, a name,
// visibility and a transform relative to its parent, with cached local and world
// transforms behind dirty flags), Object (every concrete entity; it carries the
// collision state), Model (the base of the drawn entities) and Pivot.
//
// Every walk over a subtree or up a chain of parents is a loop, never a recursion, so a
// tree of any depth is safe to build, transform, copy and free.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "animation.h"
#include "brush.h"
#include "collision.h"
#include "geom.h"

class gxChannel;

namespace e3d {

struct RenderView;
class RenderQueue;

class World;
class Object;
class Camera;
class Light;
class Model;
class Mirror;
class Listener;
class Sprite;
class Terrain;
class Plane;
class Mesh;
class MD2Model;
class BSPModel;

class Entity {
 public:
  // A new entity is a root, appended to its world's root list.
  explicit Entity(World& world);
  Entity& operator=(const Entity&) = delete;
  // Destroys the children first (depth first, in child order), withdraws the entity's
  // handle, then leaves the list it is in.
  virtual ~Entity();

  // A copy of this one node, without children: a new root of the same world, with both
  // cached transforms out of date.
  virtual Entity* clone() const = 0;
  // Type queries instead of run-time type information: this entity as that class, or null.
  virtual Object* asObject() { return nullptr; }
  virtual Camera* asCamera() { return nullptr; }
  virtual Light* asLight() { return nullptr; }
  virtual Model* asModel() { return nullptr; }
  virtual Mirror* asMirror() { return nullptr; }
  virtual Listener* asListener() { return nullptr; }

  World& world() const { return *world_; }
  // The handle the program knows this entity by; 0 until it is registered (World).
  int handle() const { return handle_; }

  // The tree. Children are kept in the order in which they were attached.
  Entity* parent() const { return parent_; }
  Entity* firstChild() const { return firstChild_; }
  Entity* lastChild() const { return lastChild_; }
  Entity* nextSibling() const { return next_; }
  Entity* prevSibling() const { return prev_; }
  int countChildren() const;
  // The index-th child counting from 1; null below 1 or beyond the last child.
  Entity* child(int index) const;
  // True when this entity is e or one of e's ancestors.
  bool isAncestorOf(const Entity* e) const;
  // Depth first, the entity itself first: the first whose name equals name byte for byte.
  Entity* findByName(std::string_view name);
  // No effect when p is already the parent; otherwise moves to the end of p's child list
  // (the root list for null) and invalidates the world transforms of the subtree.
  void setParent(Entity* p);
  // CopyEntity's copy: this node's clone with a copy of each child's subtree attached in
  // child order; a new root, not registered.
  Entity* copyTree() const;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  bool visible() const { return visible_; }
  bool enabled() const { return enabled_; }
  void setVisible(bool visible) { visible_ = visible; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // Local values: stored as given (the rotation normalised), relative to the parent.
  void setLocalPosition(const Vector& v);
  void setLocalScale(const Vector& v);
  void setLocalRotation(const Quat& q);
  // Position, the lengths of the basis vectors as the scale, the rotation of the matrix.
  void setLocalTransform(const Transform& t);
  const Vector& getLocalPosition() const { return position_; }
  const Vector& getLocalScale() const { return scale_; }
  const Quat& getLocalRotation() const { return rotation_; }
  // The local transform: the rotation's matrix with i, j, k scaled by scale x, y, z.
  const Transform& getLocalTransform() const;

  // World values. The world transform is cached; rotation and scale are composed
  // along the parents on every call.
  void setWorldPosition(const Vector& v);
  void setWorldScale(const Vector& v);
  void setWorldRotation(const Quat& q);
  void setWorldTransform(const Transform& t);
  const Transform& getWorldTransform() const;
  Vector getWorldPosition() const { return getWorldTransform().v; }
  Quat getWorldRotation() const;   // local rotation * the parent's world rotation
  Vector getWorldScale() const;    // local scale times the parent's world scale

  // The world passes' collections: every Object of the subtree, depth first and parents
  // first, not descending into an entity that is hidden (or disabled).
  void collectVisible(std::vector<Object*>& out);
  void collectEnabled(std::vector<Object*>& out);

  // A walk over root's subtree, depth first, parents before children, children in
  // order, without recursion. visit(entity) says whether to go into the entity's
  // children, pass them by, or end the walk; it must not change the tree.
  enum class Walk { Descend, Skip, Stop };
  template <class E, class Visit>
  static void walk(E* root, Visit visit) {
    E* e = root;
    while (e) {
      Walk step = visit(e);
      if (step == Walk::Stop) return;
      if (step == Walk::Descend && e->firstChild()) {
        e = e->firstChild();
        continue;
      }
      while (e != root && !e->nextSibling()) e = e->parent();
      e = e == root ? nullptr : e->nextSibling();
    }
  }

 protected:
  // For clone: the node's own settings (name, local transform, visible and enabled flags
  // as they are), as a new root of the same world with no children.
  Entity(const Entity& other);

 private:
  friend class World;
  enum : unsigned { kLocalDirty = 1, kWorldDirty = 2 };

  void invalidateLocal();
  void invalidateWorld();
  void link();    // at the end of the parent's child list, or of the root list
  void unlink();  // out of that list

  World* world_;
  int handle_ = 0;
  Entity *next_ = nullptr, *prev_ = nullptr, *parent_ = nullptr;
  Entity *firstChild_ = nullptr, *lastChild_ = nullptr;
  bool visible_ = true, enabled_ = true;
  std::string name_;
  Quat rotation_;
  Vector position_, scale_{1, 1, 1};
  mutable unsigned dirty_ = 0;
  mutable Transform localTransform_, worldTransform_;
};

// One hit of an UpdateWorld, kept by both objects: the other entity (by handle, as it
// may be freed since), the contact point in world space, and the hit (its time along
// the move, its normal as found in the collision's y-scaled space).
struct CollisionRecord {
  int other;
  Vector point;
  Collision hit;
};

// Every concrete entity is an Object. It carries the collision state, its render order
// and what the render pass tweens: the state CaptureWorld took and the transform it
// draws with.
class Object : public Entity {
 public:
  explicit Object(World& world) : Entity(world) {}
  // A class without a clone of its own (camera, light, terrain) is copied as an Object,
  // which EntityClass reports as "Pivot".
  Entity* clone() const override { return new Object(*this); }
  Object* asObject() override { return this; }

  // Collision settings (collision_object.cpp), copied with the entity. The type (0
  // none, up to 999) chooses the rules the object moves by; radii x and y make the
  // moving ellipsoid; the box and the x radius are what others meet by methods 3 and 1.
  int collisionType() const { return collisionType_; }
  void setCollisionType(int type) { collisionType_ = type; }
  const Vector& radii() const { return radii_; }
  void setRadii(const Vector& radii) { radii_ = radii; }
  const Box& collisionBox() const { return box_; }
  void setCollisionBox(const Box& box) { box_ = box; }
  // 0 none, 1 sphere, 2 polygon, 3 box; obscurers block EntityVisible.
  int pickMode() const { return pickMode_; }
  bool obscurer() const { return obscurer_; }
  void setPickMode(int mode, bool obscurer) { pickMode_ = mode, obscurer_ = obscurer; }

  // The swept sphere against the object's own geometry placed by t (method 2 and
  // polygon picks); the default has none.
  virtual bool collide(const Line& line, float radius, Collision& result, const Transform& t);
  // The swept sphere against the object by a method (1 sphere of the x radius, 2 its
  // geometry, 3 its box), the object placed by t: t's scale is taken from the box, and
  // the space of the line is t's scaled in y by yScale (an ellipsoid's sweep).
  bool sweep(int method, const Line& line, float radius, Collision& result, const Transform& t, float yScale);

  // The records of the last UpdateWorld that this object took part in; none once
  // another UpdateWorld has begun, or after a reset.
  const std::vector<CollisionRecord>& collisions() const;
  void addCollision(const CollisionRecord& record);
  // Collision list cleared, velocity 0, previous world transform := the current one.
  void resetCollisionState();
  // UpdateWorld's bracket around an object's step: first the elapsed time is kept and
  // the record list emptied; last the velocity follows the move and the current world
  // transform becomes the previous one.
  void beginUpdate(float elapsed);
  void endUpdate();
  float elapsed() const { return elapsed_; }
  const Vector& velocity() const { return velocity_; }
  const Transform& previousWorldTransform() const { return previousWorld_; }

  // EntityOrder (models and cameras): above 0 drawn first, below 0 last.
  int order() const { return order_; }
  void setOrder(int order) { order_ = order; }

  // CaptureWorld: the local position, scale and rotation become the tween's start.
  virtual void capture();
  bool captured() const { return captured_; }
  // RenderWorld's first step for each collected object: the render transform is the
  // world transform when tween is 1 or nothing was captured, else the parent's render
  // transform times the local state interpolated from the captured one (positions and
  // scales linearly, rotations spherically). False when the object is not to be drawn.
  virtual bool beginRender(float tween);
  const Transform& renderTransform() const { return renderTransform_; }

  // Animation (animation.h): the object's own keys and, for the root of an animated
  // hierarchy, its animator.
  Animator* animator() const { return animation_.animator.get(); }
  void setAnimator(std::unique_ptr<Animator> animator) { animation_.animator = std::move(animator); }
  const KeysRef& keys() const { return animation_.keys; }
  void setKeys(KeysRef keys) { animation_.keys = std::move(keys); }
  // SetAnimKey: the current local position, rotation and scale, as chosen, become keys
  // at the frame (a shared key record is copied first).
  void setKey(int frame, bool position, bool rotation, bool scale);
  // The link animators hold to this object; null through it once the object is gone.
  const std::shared_ptr<Object*>& link();
  // UpdateWorld's step for this object: its animator, if it owns one, advances; what
  // moves by itself otherwise (MD2 frames) adds its own step.
  virtual void animate(float elapsed);
  // The channels EmitSound started at this object (listener.h); a copy starts with none.
  std::vector<gxChannel*>& emitted() { return emitted_.list; }

 protected:
  Object(const Object& other) = default;

 private:
  bool sweepBox(const Line& line, float radius, Collision& result, const Transform& t, float yScale) const;

  int collisionType_ = 0;
  Vector radii_{1, 1, 1};
  Box box_{{-1, -1, -1}, {1, 1, 1}};
  int pickMode_ = 0;
  bool obscurer_ = false;
  float elapsed_ = 0;

  struct Emitted {
    Emitted() = default;
    Emitted(const Emitted&) {}
    Emitted& operator=(const Emitted&) = delete;
    std::vector<gxChannel*> list;
  };
  ObjectAnimation animation_;
  Emitted emitted_;
  Vector velocity_;
  Transform previousWorld_;
  std::vector<CollisionRecord> records_;  // kept with their capacity: a pool per object
  unsigned recordsAt_ = 0;                // the UpdateWorld they belong to
  int order_ = 0;
  bool captured_ = false;
  Vector capturedPosition_, capturedScale_{1, 1, 1};
  Quat capturedRotation_;
  Transform renderTransform_;
};

// Spherical interpolation from a to b (tween 0 gives a, 1 gives b), the shorter way.
Quat slerp(const Quat& a, const Quat& b, float tween);

// The base of every drawn entity; its classes answer their own queries.
class Model : public Object {
 public:
  Model* asModel() override { return this; }
  virtual Sprite* asSprite() { return nullptr; }
  virtual Terrain* asTerrain() { return nullptr; }
  virtual Plane* asPlane() { return nullptr; }
  virtual Mesh* asMesh() { return nullptr; }
  virtual MD2Model* asMD2() { return nullptr; }
  virtual BSPModel* asBSP() { return nullptr; }

  // The render hook (engine3d/render.h): queue what to draw for one camera. The default
  // draws nothing.
  virtual void render(const RenderView& view, RenderQueue& queue);
  // The model's bounding box in its own space, for EntityInView; false (the default)
  // when it has none, and then its position alone is tested.
  virtual bool localBox(Vector& min, Vector& max) const;

  // The pass reads alpha() (EntityAlpha) for tweening and skipping.
  float alpha() const { return alpha_; }
  // EntityAutoFade: from fadeNear to fadeFar away from the camera the alpha falls to 0.
  void setAutoFade(float fadeNear, float fadeFar) { autoFade_ = true, fadeNear_ = fadeNear, fadeFar_ = fadeFar; }
  // The alpha to draw with for a camera at `eye` (auto fade applied); not above 0 means
  // the model is not drawn.
  float viewAlpha(const Vector& eye) const;
  // The alpha of this frame, tweened by beginRender.
  float renderAlpha() const { return renderAlpha_; }

  void capture() override;
  bool beginRender(float tween) override;
  // The render brush (PaintEntity, EntityColor, ...). Each change raises the changed
  // flag, which the render pass reads and clears.
  const Brush& brush() const { return brush_; }
  bool brushChanged() const { return brushChanged_; }
  void clearBrushChanged() { brushChanged_ = false; }
  virtual void setBrush(const Brush& brush);
  virtual void setColor(float r, float g, float b);
  virtual void setAlpha(float alpha);
  virtual void setShininess(float shininess);
  virtual void setTexture(int index, TextureRef texture, int frame);
  virtual void setBlend(int blend);
  virtual void setFX(int fx);

 protected:
  explicit Model(World& world) : Object(world) {}
  Model(const Model& other) = default;

 private:
  float alpha_ = 1, capturedAlpha_ = 1, renderAlpha_ = 1;
  bool autoFade_ = false;
  float fadeNear_ = 0, fadeFar_ = 0;
  Brush brush_;
  bool brushChanged_ = true;
};

// An Object that is only a transform: a handle to move other entities by.
class Pivot : public Object {
 public:
  explicit Pivot(World& world) : Object(world) {}
  Entity* clone() const override { return new Pivot(*this); }

 protected:
  Pivot(const Pivot& other) = default;
};

// "Light", "Camera", "Mirror", "Listener", "Sprite", "Terrain", "Plane", "Mesh", "MD2",
// "BSP" or "Pivot": the first type query that answers decides.
const char* entityClass(Entity& e);

}  // namespace e3d
