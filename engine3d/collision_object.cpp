// An object's side of collisions: its records, its reset, the bracket UpdateWorld puts
// around its step, and the geometry that methods 1 to 3 meet (planes answer method 2
// here, meshes in collision_mesh.cpp).
#include "plane.h"
#include "world.h"

namespace e3d {

namespace {

// Directions of a space to the normals of that space: the inverse transposed.
Vector normalTo(const Matrix& m, const Vector& n) { return (m.inverse().transposed() * n).normalized(); }

// t followed by a scale of k in y.
Transform scaledY(const Transform& t, float k) {
  const Vector s(1, k, 1);
  return {{t.m.i.scaled(s), t.m.j.scaled(s), t.m.k.scaled(s)}, t.v.scaled(s)};
}

}  // namespace

bool Object::collide(const Line&, float, Collision&, const Transform&) { return false; }

bool Object::sweep(int method, const Line& line, float radius, Collision& result, const Transform& t, float yScale) {
  switch (method) {
    case 1: return result.sphere(line, radius, t.v.scaled({1, yScale, 1}), radii_.x);
    case 2: return collide(line, radius, result, scaledY(t, yScale));
    case 3: return sweepBox(line, radius, result, t, yScale);
    default: return false;
  }
}

// Records are kept per object and read only while they belong to the latest update,
// so every object's records go at once when an UpdateWorld begins, hidden ones too.
const std::vector<CollisionRecord>& Object::collisions() const {
  static const std::vector<CollisionRecord> none;
  return recordsAt_ == world().updates() ? records_ : none;
}

void Object::addCollision(const CollisionRecord& record) {
  if (recordsAt_ != world().updates()) records_.clear(), recordsAt_ = world().updates();
  records_.push_back(record);
}

void Object::resetCollisionState() {
  records_.clear();
  velocity_ = {};
  previousWorld_ = getWorldTransform();
}

void Object::beginUpdate(float elapsed) {
  elapsed_ = elapsed;
  records_.clear();
  recordsAt_ = world().updates();
}

// An elapsed time of 0 gives no velocity rather than an infinite one.
void Object::endUpdate() {
  const Transform& now = getWorldTransform();
  velocity_ = elapsed_ != 0 ? (now.v - previousWorld_.v) / elapsed_ : Vector();
  previousWorld_ = now;
}

// The box is met in the object's space without its scale (unit basis vectors) and the
// line carried there; the normal found comes back as a normal of the line's space.
bool Object::sweepBox(const Line& line, float radius, Collision& result, const Transform& t, float yScale) const {
  const Transform unscaled({t.m.i.normalized(), t.m.j.normalized(), t.m.k.normalized()}, t.v);
  const Transform placed = scaledY(unscaled, yScale);
  const Transform inverse = placed.inverse();
  Collision local = result;
  if (!local.box({inverse * line.o, inverse.m * line.d}, radius, box_)) return false;
  result = local;
  result.normal = normalTo(placed.m, local.normal);
  return true;
}

bool Plane::collide(const Line& line, float radius, Collision& result, const Transform& t) {
  return result.plane(line, radius, t.v, normalTo(t.m, {0, 1, 0}));
}

}  // namespace e3d
