#include "entity.h"

#include <utility>

#include "core/handles.h"
#include "world.h"

namespace e3d {

namespace {

using Step = Entity::Walk;

// The chain from e up to the first entity for which stop(entity) holds (excluded),
// nearest first. One buffer serves every call: the walks never nest.
template <class Stop>
std::vector<const Entity*>& chainUp(const Entity* e, Stop stop) {
  static std::vector<const Entity*> chain;
  chain.clear();
  for (; e && !stop(e); e = e->parent()) chain.push_back(e);
  return chain;
}

}  // namespace

Entity::Entity(World& world) : world_(&world) { link(); }

Entity::Entity(const Entity& other)
    : world_(other.world_),
      visible_(other.visible_),
      enabled_(other.enabled_),
      name_(other.name_),
      rotation_(other.rotation_),
      position_(other.position_),
      scale_(other.scale_),
      dirty_(kLocalDirty | kWorldDirty) {
  link();
}

Entity::~Entity() {
  // Children first, depth first in child order: each node is deleted once it has no
  // children left, so no destructor recurses.
  Entity* e = firstChild_;
  while (e) {
    if (e->firstChild_) {
      e = e->firstChild_;
      continue;
    }
    Entity* up = e->parent_;
    delete e;
    e = up == this ? firstChild_ : up;
  }
  if (handle_) qd::handles().remove(handle_);
  unlink();
}

void Entity::link() {
  Entity*& first = parent_ ? parent_->firstChild_ : world_->firstRoot_;
  Entity*& last = parent_ ? parent_->lastChild_ : world_->lastRoot_;
  prev_ = last;
  next_ = nullptr;
  (last ? last->next_ : first) = this;
  last = this;
}

void Entity::unlink() {
  Entity*& first = parent_ ? parent_->firstChild_ : world_->firstRoot_;
  Entity*& last = parent_ ? parent_->lastChild_ : world_->lastRoot_;
  (prev_ ? prev_->next_ : first) = next_;
  (next_ ? next_->prev_ : last) = prev_;
  next_ = prev_ = nullptr;
}

int Entity::countChildren() const {
  int n = 0;
  for (Entity* c = firstChild_; c; c = c->next_) ++n;
  return n;
}

Entity* Entity::child(int index) const {
  if (index < 1) return nullptr;
  Entity* c = firstChild_;
  while (c && --index) c = c->next_;
  return c;
}

bool Entity::isAncestorOf(const Entity* e) const {
  for (; e; e = e->parent_)
    if (e == this) return true;
  return false;
}

Entity* Entity::findByName(std::string_view name) {
  Entity* found = nullptr;
  walk(this, [&](Entity* e) {
    if (e->name_ != name) return Step::Descend;
    found = e;
    return Step::Stop;
  });
  return found;
}

void Entity::setParent(Entity* p) {
  // A parent inside the entity's own subtree would make a loop; commands refuse it
  // with "Entity cannot be parented to itself!" before they get here. (Only an entity
  // with children can be above p, so a new entity is attached without the walk up.)
  if (p == parent_ || p == this || (p && firstChild_ && isAncestorOf(p))) return;
  unlink();
  parent_ = p;
  link();
  invalidateWorld();
}

Entity* Entity::copyTree() const {
  Entity* root = clone();
  // The copies of the ancestors of the node being copied, nearest last.
  std::vector<std::pair<const Entity*, Entity*>> copies{{this, root}};
  walk(this, [&](const Entity* source) {
    if (source == this) return Step::Descend;
    while (copies.back().first != source->parent_) copies.pop_back();
    Entity* copy = source->clone();
    copy->setParent(copies.back().second);
    copies.emplace_back(source, copy);
    return Step::Descend;
  });
  copyAnimators(*this, *root);
  return root;
}

void Entity::invalidateLocal() {
  dirty_ |= kLocalDirty;
  invalidateWorld();
}

// Marks the world transform out of date here and below. A subtree whose root is already
// marked is marked throughout, so the walk passes it by.
void Entity::invalidateWorld() {
  walk(this, [](Entity* e) {
    if (e->dirty_ & kWorldDirty) return Step::Skip;
    e->dirty_ |= kWorldDirty;
    return Step::Descend;
  });
}

void Entity::setLocalPosition(const Vector& v) {
  position_ = v;
  invalidateLocal();
}

void Entity::setLocalScale(const Vector& v) {
  scale_ = v;
  invalidateLocal();
}

void Entity::setLocalRotation(const Quat& q) {
  rotation_ = q.normalized();
  invalidateLocal();
}

void Entity::setLocalTransform(const Transform& t) {
  position_ = t.v;
  scale_ = {t.m.i.length(), t.m.j.length(), t.m.k.length()};
  rotation_ = matrixQuat(t.m);
  invalidateLocal();
}

const Transform& Entity::getLocalTransform() const {
  if (dirty_ & kLocalDirty) {
    Matrix r = rotationMatrix(rotation_);
    localTransform_ = {{r.i * scale_.x, r.j * scale_.y, r.k * scale_.z}, position_};
    dirty_ &= ~kLocalDirty;
  }
  return localTransform_;
}

// Only the dirty chain is rebuilt: by the invalidation rule it runs from this entity up
// to the first ancestor whose world transform is up to date.
const Transform& Entity::getWorldTransform() const {
  if (!(dirty_ & kWorldDirty)) return worldTransform_;
  auto& chain = chainUp(this, [](const Entity* e) { return !(e->dirty_ & kWorldDirty); });
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Entity* e = *it;
    const Transform& local = e->getLocalTransform();
    e->worldTransform_ = e->parent_ ? e->parent_->worldTransform_ * local : local;
    e->dirty_ &= ~kWorldDirty;
  }
  return worldTransform_;
}

// Composed from the root down, as local rotation * parent's world rotation would be.
Quat Entity::getWorldRotation() const {
  auto& chain = chainUp(this, [](const Entity*) { return false; });
  Quat q = chain.back()->rotation_;
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) q = (*it)->rotation_ * q;
  return q;
}

Vector Entity::getWorldScale() const {
  auto& chain = chainUp(this, [](const Entity*) { return false; });
  Vector s = chain.back()->scale_;
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) s = (*it)->scale_.scaled(s);
  return s;
}

void Entity::setWorldPosition(const Vector& v) {
  setLocalPosition(parent_ ? parent_->getWorldTransform().inverse() * v : v);
}

void Entity::setWorldScale(const Vector& v) { setLocalScale(parent_ ? v.divided(parent_->getWorldScale()) : v); }

void Entity::setWorldRotation(const Quat& q) {
  setLocalRotation(parent_ ? q * parent_->getWorldRotation().conjugate() : q);
}

void Entity::setWorldTransform(const Transform& t) {
  setLocalTransform(parent_ ? parent_->getWorldTransform().inverse() * t : t);
}

void Entity::collectVisible(std::vector<Object*>& out) {
  walk(this, [&](Entity* e) {
    if (!e->visible_) return Step::Skip;
    if (Object* o = e->asObject()) out.push_back(o);
    return Step::Descend;
  });
}

void Entity::collectEnabled(std::vector<Object*>& out) {
  walk(this, [&](Entity* e) {
    if (!e->enabled_) return Step::Skip;
    if (Object* o = e->asObject()) out.push_back(o);
    return Step::Descend;
  });
}

const char* entityClass(Entity& e) {
  if (e.asLight()) return "Light";
  if (e.asCamera()) return "Camera";
  if (e.asMirror()) return "Mirror";
  if (e.asListener()) return "Listener";
  Model* m = e.asModel();
  if (!m) return "Pivot";
  if (m->asSprite()) return "Sprite";
  if (m->asTerrain()) return "Terrain";
  if (m->asPlane()) return "Plane";
  if (m->asMesh()) return "Mesh";
  if (m->asMD2()) return "MD2";
  if (m->asBSP()) return "BSP";
  return "Pivot";
}

void Model::setBrush(const Brush& brush) { brush_ = brush, brushChanged_ = true; }
void Model::setColor(float r, float g, float b) { brush_.setColor(r, g, b), brushChanged_ = true; }
// The model's alpha drives the render pass (tweening, skipping at 0, auto fade); the
// brush carries it to the device.
void Model::setAlpha(float alpha) { alpha_ = alpha, brush_.setAlpha(alpha), brushChanged_ = true; }
void Model::setShininess(float shininess) { brush_.setShininess(shininess), brushChanged_ = true; }
void Model::setTexture(int index, TextureRef texture, int frame) {
  brush_.setTexture(index, std::move(texture), frame), brushChanged_ = true;
}
void Model::setBlend(int blend) { brush_.setBlend(blend), brushChanged_ = true; }
void Model::setFX(int fx) { brush_.setFX(fx), brushChanged_ = true; }

}  // namespace e3d
