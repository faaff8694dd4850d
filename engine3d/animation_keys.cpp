// Keys and what every object carries for animation: key lookup, SetAnimKey's
// copy-on-write, the link animators hold, and the copying of animators with a tree.
#include <cmath>
#include <iterator>

#include "animation.h"
#include "entity.h"
#include "world.h"

namespace e3d {
namespace {

// Frames are compared as floats, and the interval's length is taken in floats, so keys
// at the ends of the integer range neither overflow nor step outside the map.
template <class V, class Mix>
V lookup(const std::map<int, V>& keys, float t, const V& none, Mix mix) {
  if (keys.empty()) return none;
  const auto first = keys.begin(), last = std::prev(keys.end());
  if (!(t < float(last->first))) return last->second;
  if (!(t > float(first->first))) return first->second;
  auto after = keys.upper_bound(int(std::floor(t)));
  if (after == keys.end()) return last->second;
  if (after == keys.begin()) return first->second;
  const auto before = std::prev(after);
  const float m = (t - float(before->first)) / (float(after->first) - float(before->first));
  return mix(before->second, after->second, m);
}

}  // namespace

Vector keyAt(const std::map<int, Vector>& keys, float t, const Vector& none) {
  return lookup(keys, t, none, [](const Vector& a, const Vector& b, float m) { return a + (b - a) * m; });
}

Quat keyAt(const std::map<int, Quat>& keys, float t) { return lookup(keys, t, Quat(), slerp); }

ObjectAnimation::ObjectAnimation() = default;
ObjectAnimation::ObjectAnimation(const ObjectAnimation& other) : keys(other.keys) {}
ObjectAnimation::~ObjectAnimation() {
  if (link) *link = nullptr;
}

const std::shared_ptr<Object*>& Object::link() {
  if (!animation_.link) animation_.link = std::make_shared<Object*>(this);
  return animation_.link;
}

void Object::setKey(int frame, bool position, bool rotation, bool scale) {
  KeysRef& keys = animation_.keys;
  if (!keys)
    keys = std::make_shared<AnimationKeys>();
  else if (keys.use_count() > 1)
    keys = std::make_shared<AnimationKeys>(*keys);
  if (position) keys->position[frame] = getLocalPosition();
  if (rotation) keys->rotation[frame] = getLocalRotation();
  if (scale) keys->scale[frame] = getLocalScale();
}

void Object::animate(float elapsed) {
  if (Animator* a = animator()) a->update(elapsed);
}

// The two trees have the same shape, so the walks meet corresponding nodes in step.
void copyAnimators(const Entity& source, Entity& copy) {
  std::vector<const Entity*> from;
  bool any = false;
  Entity::walk(&source, [&](const Entity* e) {
    from.push_back(e);
    if (Object* o = const_cast<Entity*>(e)->asObject()) any = any || o->animator();
    return Entity::Walk::Descend;
  });
  if (!any) return;
  std::vector<Entity*> to;
  Entity::walk(&copy, [&](Entity* e) {
    to.push_back(e);
    return Entity::Walk::Descend;
  });
  std::unordered_map<const Object*, Object*> copies;
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (Object* o = const_cast<Entity*>(from[i])->asObject())
      if (Object* c = to[i]->asObject()) copies[o] = c;
  for (const auto& [original, duplicate] : copies)
    if (original->animator()) duplicate->setAnimator(original->animator()->copy(copies));
}

}  // namespace e3d
