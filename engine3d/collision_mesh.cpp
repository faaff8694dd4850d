// The mesh collider: building the tree, the swept-sphere query, MeshesIntersect's
// triangle test; and the mesh's side of collisions (its cached collider, its collide).
#include "collision_mesh.h"

#include <algorithm>
#include <cmath>

#include "mesh.h"
#include "world.h"

namespace e3d {

namespace {

// NaN sorts after every number, so a vertex at NaN cannot break the ordering.
bool before(float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

bool inside(const Vector& n, const Vector& x, const Vector& p, const Vector& q) {
  return (q - p).cross(x - p).dot(n) >= 0;
}

// The edge (p, q) meets the triangle when it crosses the triangle's plane at a parameter
// in 0..1 inside the triangle's three edge planes. An edge parallel to the plane (zero
// denominator: an infinite or NaN parameter) never meets it.
bool edgeMeets(const Vector& p, const Vector& q, const Vector* c) {
  const Vector n = (c[1] - c[0]).cross(c[2] - c[0]).normalized();
  const float t = -(n.dot(p) - n.dot(c[0])) / n.dot(q - p);
  if (!(t >= 0 && t <= 1)) return false;
  const Vector x = p + (q - p) * t;
  return inside(n, x, c[0], c[1]) && inside(n, x, c[1], c[2]) && inside(n, x, c[2], c[0]);
}

bool edgesMeet(const Vector* p, const Vector* q) {
  return edgeMeets(p[0], p[1], q) || edgeMeets(p[1], p[2], q) || edgeMeets(p[2], p[0], q);
}

}  // namespace

MeshCollider::MeshCollider(const MeshGeometry& geometry) {
  for (const auto& surface : geometry.surfaces()) {
    const uint32_t base = uint32_t(vertices_.size());
    for (const gxVertex& v : surface->vertices()) vertices_.emplace_back(v.position[0], v.position[1], v.position[2]);
    int index = 0;
    for (const e3d::Triangle& t : surface->triangles()) {
      // A triangle whose vertices were cleared away from under it is left out.
      if (surface->validVertex(t.v[0]) && surface->validVertex(t.v[1]) && surface->validVertex(t.v[2])) {
        Triangle tri{{base + t.v[0], base + t.v[1], base + t.v[2]}, surface->handle(), index, Box(), Vector()};
        for (int i = 0; i < 3; ++i) tri.box.add(corner(tri, i));
        tri.centroid = (corner(tri, 0) + corner(tri, 1) + corner(tri, 2)) * 0.33333334f;
        triangles_.push_back(tri);
      }
      ++index;
    }
  }
  build(0, uint32_t(triangles_.size()));
}

MeshCollider::MeshCollider(std::vector<Vector> vertices, const std::vector<uint32_t>& triangles)
    : vertices_(std::move(vertices)) {
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    Triangle tri{{triangles[t], triangles[t + 1], triangles[t + 2]}, 0, int(t / 3), Box(), Vector()};
    for (int i = 0; i < 3; ++i) tri.box.add(corner(tri, i));
    tri.centroid = (corner(tri, 0) + corner(tri, 1) + corner(tri, 2)) * 0.33333334f;
    triangles_.push_back(tri);
  }
  build(0, uint32_t(triangles_.size()));
}

// Halving the list each time keeps the tree at most 33 levels deep.
int MeshCollider::build(uint32_t first, uint32_t count) {
  const int index = int(nodes_.size());
  nodes_.emplace_back();
  Box box;
  for (uint32_t i = first; i < first + count; ++i) {
    box.add(triangles_[i].box.min);
    box.add(triangles_[i].box.max);
  }
  nodes_[size_t(index)].box = box;
  if (count <= kLeafSize) {
    nodes_[size_t(index)].first = first;
    nodes_[size_t(index)].count = count;
    leaves_.push_back(uint32_t(index));
    return index;
  }
  // The longest axis; on equal extents y before z, z before x.
  const Vector size = box.max - box.min;
  const int axis = size.y >= size.x && size.y >= size.z ? 1 : size.z >= size.x ? 2 : 0;
  auto key = [axis](const Triangle& t) { return axis == 0 ? t.centroid.x : axis == 1 ? t.centroid.y : t.centroid.z; };
  std::stable_sort(triangles_.begin() + first, triangles_.begin() + first + count,
                   [&](const Triangle& a, const Triangle& b) { return before(key(a), key(b)); });
  const uint32_t half = count / 2;
  const int left = build(first, half);
  const int right = build(first + half, count - half);
  nodes_[size_t(index)].left = left;
  nodes_[size_t(index)].right = right;
  return index;
}

template <class Visit>
void MeshCollider::descend(const Box& query, Visit visit) const {
  if (nodes_.empty()) return;
  int stack[80];
  int top = 0;
  stack[top++] = 0;
  while (top) {
    const Node& node = nodes_[size_t(stack[--top])];
    if (!node.box.overlaps(query)) continue;
    if (node.leaf()) {
      if (!visit(node)) return;
      continue;
    }
    stack[top++] = node.right;
    stack[top++] = node.left;
  }
}

bool MeshCollider::collide(const Line& line, float radius, Collision& result, const Transform& t,
                           uint64_t& examined) const {
  Box swept;
  swept.add(line.o);
  swept.add(line.o + line.d);
  swept.min -= Vector(radius, radius, radius);
  swept.max += Vector(radius, radius, radius);
  const Box query = swept.transformed(t.inverse());
  bool hit = false;
  descend(query, [&](const Node& leaf) {
    examined += leaf.count;
    for (uint32_t i = leaf.first; i < leaf.first + leaf.count; ++i) {
      const Triangle& tri = triangles_[i];
      if (!tri.box.overlaps(query)) continue;
      if (result.triangleHit(line, radius, t * corner(tri, 0), t * corner(tri, 1), t * corner(tri, 2))) {
        result.surface = tri.surface;
        result.triangle = tri.index;
        hit = true;
      }
    }
    return true;
  });
  return hit;
}

bool MeshCollider::intersects(const MeshCollider& other, const Transform& t) const {
  if (triangles_.empty() || other.triangles_.empty() || !box().transformed(t).overlaps(other.box())) return false;
  std::vector<Vector> placed;
  for (uint32_t leafIndex : leaves_) {
    const Node& leaf = nodes_[leafIndex];
    placed.clear();
    bool met = false;
    other.descend(leaf.box.transformed(t), [&](const Node& otherLeaf) {
      // This leaf's triangles are carried into the other space once, when first needed.
      if (placed.empty())
        for (uint32_t i = leaf.first; i < leaf.first + leaf.count; ++i)
          for (int c = 0; c < 3; ++c) placed.push_back(t * corner(triangles_[i], c));
      for (uint32_t j = otherLeaf.first; j < otherLeaf.first + otherLeaf.count && !met; ++j) {
        const Triangle& tri = other.triangles_[j];
        const Vector theirs[3] = {other.corner(tri, 0), other.corner(tri, 1), other.corner(tri, 2)};
        for (size_t i = 0; i < placed.size() && !met; i += 3)
          met = edgesMeet(theirs, &placed[i]) || edgesMeet(&placed[i], theirs);
      }
      return !met;
    });
    if (met) return true;
  }
  return false;
}

const MeshCollider& MeshGeometry::collider() const {
  const uint32_t at = changeSum();
  if (!collider_ || at != colliderAt_ || surfaces_.size() != colliderSurfaces_) {
    collider_ = std::make_shared<const MeshCollider>(*this);
    colliderAt_ = at, colliderSurfaces_ = surfaces_.size();
  }
  return *collider_;
}

bool Mesh::collide(const Line& line, float radius, Collision& result, const Transform& t) {
  return geometry().collider().collide(line, radius, result, t, world().trianglesExamined());
}

}  // namespace e3d
