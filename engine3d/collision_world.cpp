// UpdateWorld and the collision rules. Each enabled object with a collision type is
// swept from where its last update left it to where it is now, as an ellipsoid, against
// the objects its rules name, and is stopped or slid along what it meets.
#include <cmath>

#include "world.h"

namespace e3d {

namespace {

constexpr int kMaxHits = 10;
// The mover halts this far in front of what it hit.
constexpr float kSkin = 0.001f;

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// A plane slid along: n.x + d = 0, its front where n.x + d >= 0.
struct SlidePlane {
  Vector n;
  float d;
  bool behind(const Vector& p) const { return n.dot(p) + d < 0; }
};

float horizontalLength(const Vector& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

void World::addCollisionRule(int source, int destination, int method, int response) {
  if (!inRange(source, 0, kCollisionTypes - 1) || !inRange(destination, 0, kCollisionTypes - 1) ||
      !inRange(method, 1, 3) || !inRange(response, 1, 3))
    return;
  auto& rules = rules_[source];
  for (const CollisionRule& rule : rules)
    if (rule.type == destination) return;
  rules.push_back({destination, method, response});
}

void World::clearCollisionRules() {
  for (auto& rules : rules_) rules.clear();
}

std::vector<Object*>& World::collectEnabled(std::vector<Object*>& out) {
  out.clear();
  for (Entity* root = firstRoot_; root; root = root->nextSibling()) root->collectEnabled(out);
  return out;
}

void World::update(float elapsed) {
  // Every record of the last update goes (objects read theirs by update number), and
  // the triangle count starts again.
  ++updates_;
  trianglesExamined_ = 0;

  for (Object* o : collectEnabled(updated_))
    if (o->collisionType()) typed_[o->collisionType()].push_back(o);

  // Each object's step, in collection order.
  for (Object* o : updated_) {
    // 1. The elapsed time is kept and the object's records are emptied.
    o->beginUpdate(elapsed);
    // 2. Animation, first of the object's work: it takes its animated pose before it
    //    is swept.
    o->animate(elapsed);
    // 3. Collisions: swept from where its last step left it to where it is now.
    if (o->collisionType()) collide(*o);
    // 4. Velocity, and the world transform kept as the next sweep's start.
    o->endUpdate();
  }

  for (auto& objects : typed_) objects.clear();
}

// The sweep runs in a space scaled in y by rx / ry, where the ellipsoid is a sphere of
// radius rx; positions are scaled back at the end, normals stay as found.
void World::collide(Object& mover) {
  const Vector start = mover.previousWorldTransform().v;
  Vector sv = start, dv = mover.getWorldPosition();
  if (sv == dv) return;
  const Vector gap = dv - sv;
  if (std::fabs(gap.x) <= kEpsilon && std::fabs(gap.y) <= kEpsilon && std::fabs(gap.z) <= kEpsilon) {
    mover.setWorldPosition(sv);
    return;
  }
  // An x radius of 0 (or a y radius of 0 set directly) cannot be scaled to a sphere: such
  // a mover is swept unscaled rather than to a position of infinity or NaN.
  const float radius = mover.radii().x, ratio = radius / mover.radii().y;
  const float k = ratio > 0 && std::isfinite(ratio) ? ratio : 1.0f;
  sv.y *= k, dv.y *= k;
  // The first move: slides never turn back against it, and never run further (or,
  // for response 3, further horizontally) than what is left of it.
  const Vector first = dv - sv;
  float left = first.length(), leftHorizontal = horizontalLength(first);
  SlidePlane planes[2];
  int planeCount = 0, hits = 0;
  const auto& rules = rules_[mover.collisionType()];

  for (;;) {
    const Line line{sv, dv - sv};
    Collision hit;
    Object* other = nullptr;
    const CollisionRule* by = nullptr;
    for (const CollisionRule& rule : rules)
      for (Object* o : typed_[rule.type])
        if (o != &mover && o->sweep(rule.method, line, radius, hit, o->previousWorldTransform(), k))
          other = o, by = &rule;
    if (!other) break;

    if (++hits == kMaxHits) {
      mover.setWorldPosition(start);
      return;
    }
    const Vector centre = line.at(hit.time);
    Vector point = centre - hit.normal * radius;
    point.y /= k;
    mover.addCollision({other->handle(), point, hit});
    other->addCollision({mover.handle(), point, hit});

    // Up to the plane of the contact, kSkin short of it.
    const Vector& n = hit.normal;
    const SlidePlane contact{n, -n.dot(centre) - kSkin};
    const float t = -(n.dot(sv) + contact.d) / n.dot(dv - sv);
    if (t > 0) {
      sv += (dv - sv) * t;
      left *= 1 - t;
      leftHorizontal *= 1 - t;
    }
    if (by->response == 1) {
      dv = sv;
      break;
    }

    // Slide: the target goes onto the plane; into the crease a second plane makes with
    // the first; against a third, no further.
    dv -= n * (n.dot(dv) + contact.d);
    if (planeCount == 1 && planes[0].behind(dv)) {
      if (std::fabs(n.dot(planes[0].n)) >= 0.999999f) {
        mover.setWorldPosition(start);
        return;
      }
      const Vector crease = n.cross(planes[0].n).normalized();
      dv = sv + crease * crease.dot(dv - sv);
    } else if (planeCount == 2 && (planes[0].behind(dv) || planes[1].behind(dv))) {
      dv = sv;
      break;
    } else {
      planeCount = 0;
    }
    Vector move = dv - sv;
    if (move.dot(first) <= 0) {
      dv = sv;
      break;
    }
    const float length = by->response == 3 ? horizontalLength(move) : move.length();
    const float limit = by->response == 3 ? leftHorizontal : left;
    if (length <= kEpsilon) {
      dv = sv;
      break;
    }
    if (length > limit) dv = sv + move * (limit / length);
    planes[planeCount++] = contact;
  }

  if (hits) {
    dv.y /= k;
    mover.setWorldPosition(dv);
  }
}

}  // namespace e3d
