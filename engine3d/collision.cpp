// The swept-sphere tests. Every comparison is written so that a NaN (a degenerate
// triangle's normal, a zero-length path) rejects the hit.
#include "collision.h"

namespace e3d {

namespace {

// On or inside the plane through the edge (p, q) that contains the normal n, for a
// polygon wound clockwise seen from the side n points to.
bool inside(const Vector& n, const Vector& x, const Vector& p, const Vector& q) {
  return (q - p).cross(x - p).dot(n) >= 0;
}

// The smaller root of a t^2 + b t + c = 0; false when there is none.
bool smallerRoot(float a, float b, float c, float& t) {
  const float disc = b * b - 4 * a * c;
  if (!(disc >= 0)) return false;
  t = (-b - std::sqrt(disc)) / (2 * a);
  return true;
}

// Each face of a box by its corners c0 to c3, each corner given per axis as min (0) or
// max (1); (c1 - c0) x (c2 - c0) points out of the box.
constexpr bool kFaces[6][4][3] = {
    {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}},  // -z
    {{1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}},  // +x
    {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}},  // +z
    {{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}},  // -x
    {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}},  // +y
    {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},  // -y
};

}  // namespace

bool Collision::take(const Vector& n, const Line& line, float t) {
  const float nv = n.dot(line.d);
  if (!(nv < 0) || !(-t * nv >= -0.001f) || !(t <= time)) return false;
  time = t;
  normal = n;
  surface = 0;
  triangle = -1;
  return true;
}

bool Collision::sphere(const Line& line, float radius, const Vector& centre, float centreRadius) {
  const Vector p = line.o - centre;
  const float a = line.d.dot(line.d), reach = radius + centreRadius;
  float t;
  if (!(a > 0) || !smallerRoot(a, 2 * p.dot(line.d), p.dot(p) - reach * reach, t) || !(t <= time)) return false;
  return take((p + line.d * t).normalized(), line, t);
}

bool Collision::plane(const Line& line, float radius, const Vector& p, const Vector& n) {
  const float nv = n.dot(line.d);
  if (!(nv < 0)) return false;
  return take(n, line, -(n.dot(line.o) - n.dot(p) - radius) / nv);
}

bool Collision::triangleHit(const Line& line, float radius, const Vector& a, const Vector& b, const Vector& c) {
  const Vector n = (b - a).cross(c - a).normalized();
  const float nv = n.dot(line.d);
  if (!(nv < 0)) return false;
  // The face pushed out by the radius: no part of the triangle is reached before it.
  const float t = -(n.dot(line.o) - n.dot(a) - radius) / nv;
  if (!(t <= time)) return false;
  const Vector x = line.at(t);
  if (inside(n, x, a, b) && inside(n, x, b, c) && inside(n, x, c, a)) return take(n, line, t);
  if (!(radius > 0)) return false;
  bool hit = edge(line, radius, c, a);
  hit |= edge(line, radius, a, b);
  hit |= edge(line, radius, b, c);
  return hit;
}

// The cylinder of the radius around the edge line; a contact before p is tested against
// the sphere at p instead, one beyond q is left to the edge that starts at q.
bool Collision::edge(const Line& line, float radius, const Vector& p, const Vector& q) {
  const Vector e = q - p;
  const float length = e.length();
  if (!(length > 0)) return false;
  const Vector u = e / length, s = line.o - p;
  const Vector sAcross = s - u * s.dot(u), vAcross = line.d - u * line.d.dot(u);
  const float a = vAcross.dot(vAcross);
  float t;
  if (!(a > 0) || !smallerRoot(a, 2 * sAcross.dot(vAcross), sAcross.dot(sAcross) - radius * radius, t) ||
      !(t <= time))
    return false;
  const float along = (s + line.d * t).dot(u);
  if (along > length) return false;
  Vector closest = p + u * along;
  if (along < 0) {
    if (!smallerRoot(line.d.dot(line.d), 2 * s.dot(line.d), s.dot(s) - radius * radius, t) || !(t <= time))
      return false;
    closest = p;
  }
  return take((line.at(t) - closest).normalized(), line, t);
}

bool Collision::box(const Line& line, float radius, const Box& box) {
  bool hit = false;
  for (const auto& face : kFaces) {
    Vector c[4];
    for (int i = 0; i < 4; ++i)
      c[i] = {face[i][0] ? box.max.x : box.min.x, face[i][1] ? box.max.y : box.min.y,
              face[i][2] ? box.max.z : box.min.z};
    const Vector n = (c[1] - c[0]).cross(c[2] - c[0]).normalized();
    const float nv = n.dot(line.d);
    if (!(nv < 0)) continue;
    const float t = -(n.dot(line.o) - n.dot(c[0]) - radius) / nv;
    // Nothing on this face comes before its pushed-out plane. What an earlier face
    // found stands: the result already holds it.
    if (!(t <= time)) return hit;
    const Vector x = line.at(t);
    if (inside(n, x, c[0], c[1]) && inside(n, x, c[1], c[2]) && inside(n, x, c[2], c[3]) &&
        inside(n, x, c[3], c[0])) {
      hit |= take(n, line, t);
      continue;
    }
    if (!(radius > 0)) continue;
    hit |= edge(line, radius, c[3], c[0]);
    hit |= edge(line, radius, c[2], c[3]);
    hit |= edge(line, radius, c[1], c[2]);
    hit |= edge(line, radius, c[0], c[1]);
  }
  return hit;
}

}  // namespace e3d
