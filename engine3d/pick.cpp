// Picking and line of sight: a line (with a radius) against every enabled object that
// has a pick mode, each met by its mode as a collision method in its current place.
#include "camera.h"
#include "world.h"

namespace e3d {

Object* World::pick(const Line& line, float radius) {
  // Only the time starts afresh: a pick that hits nothing leaves the other values.
  picked_.hit.time = 1;
  Object* found = nullptr;
  for (Object* o : collectEnabled(pickable_))
    if (o->pickMode() && o->sweep(o->pickMode(), line, radius, picked_.hit, o->getWorldTransform(), 1)) found = o;
  picked_.entity = found ? found->handle() : 0;
  if (found) picked_.point = line.at(picked_.hit.time) - picked_.hit.normal * radius;
  return found;
}

bool World::visible(Object& source, Object& destination) {
  const Vector from = source.getWorldPosition();
  const Line line{from, destination.getWorldPosition() - from};
  for (Object* o : collectEnabled(pickable_)) {
    if (o == &source || o == &destination || !o->pickMode() || !o->obscurer()) continue;
    Collision hit;
    if (o->sweep(o->pickMode(), line, 0, hit, o->getWorldTransform(), 1)) return false;
  }
  return true;
}

Line Camera::pickLine(float x, float y) const {
  const float a = (x / float(viewport_[2]) - 0.5f) * frustumWidth();
  const float b = (0.5f - y / float(viewport_[3])) * frustumHeight();
  const Transform& t = getWorldTransform();
  if (projection == kOrthographic) {
    const Vector from = t * Vector(a, b, 0);
    return {from, t * Vector(a, b, far_) - from};
  }
  const float s = far_ / near_;
  return {t.v, t * Vector(a * s, b * s, far_) - t.v};
}

}  // namespace e3d
