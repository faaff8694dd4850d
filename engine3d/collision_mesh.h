// The mesh collider: a mesh's triangles in a tree of boxes, so that a swept sphere, a
// pick or MeshesIntersect looks only at the triangles near it. Built from the geometry
// once per change (MeshGeometry::collider) and shared by every copy of the mesh.
#pragma once

#include <cstdint>
#include <vector>

#include "collision.h"
#include "geom.h"

namespace e3d {

class MeshGeometry;

class MeshCollider {
 public:
  // Leaves hold at most this many triangles.
  static constexpr size_t kLeafSize = 16;

  explicit MeshCollider(const MeshGeometry& geometry);
  // Triangles given as three indices each into vertices, all valid (a BSP map's collidable
  // faces); a hit names surface 0 and the triangle's number.
  MeshCollider(std::vector<Vector> vertices, const std::vector<uint32_t>& triangles);

  // The swept sphere against the triangles placed by t (mesh space to the space of the
  // line). Only leaves whose boxes meet the swept box are opened; their triangle counts
  // are added to `examined`. A hit records the triangle's surface and index.
  bool collide(const Line& line, float radius, Collision& result, const Transform& t, uint64_t& examined) const;
  // Whether a triangle of this mesh, placed by t (into the other mesh's space), meets a
  // triangle of the other mesh. Coplanar triangles do not meet.
  bool intersects(const MeshCollider& other, const Transform& t) const;

  int countTriangles() const { return int(triangles_.size()); }
  // The box around every triangle (empty for a mesh without triangles).
  Box box() const { return nodes_.empty() ? Box() : nodes_[0].box; }

 private:
  struct Triangle {
    uint32_t v[3];  // into vertices_
    int surface;    // the surface's handle
    int index;      // in its surface
    Box box;
    Vector centroid;
  };
  // A leaf holds triangles_[first, first + count); an inner node has two children,
  // whose triangles were ordered along the node's longest axis and halved.
  struct Node {
    Box box;
    uint32_t first = 0, count = 0;
    int left = -1, right = -1;
    bool leaf() const { return left < 0; }
  };

  int build(uint32_t first, uint32_t count);
  // visit(leaf) for every leaf whose box, and whose ancestors' boxes, overlap the query,
  // left before right, until visit returns false.
  template <class Visit>
  void descend(const Box& query, Visit visit) const;
  Vector corner(const Triangle& tri, int i) const { return vertices_[tri.v[i]]; }

  std::vector<Vector> vertices_;
  std::vector<Triangle> triangles_;
  std::vector<Node> nodes_;      // the root first
  std::vector<uint32_t> leaves_;  // in the order they were made
};

}  // namespace e3d
