// What the X and 3DS loaders share to make a mesh from a file's vertex list and faces:
// one surface per distinct brush, each source vertex copied once into every surface that
// uses it, the triangles re-indexed.
#pragma once

#include <vector>

#include "engine3d/mesh.h"

namespace loaders {

struct BuilderTriangle {
  int v[3];   // into the vertex list, checked by the caller
  int brush;  // into the brush list
};

// Where a source vertex was copied: the surface's index in the geometry and the
// vertex's index in it.
struct BuilderCopy {
  int source, surface, vertex;
};

// False when a surface would pass its vertex limit. With `placed`, every vertex copied
// is listed there (a skinned mesh gives each copy its source vertex's bones).
bool buildSurfaces(e3d::MeshGeometry& g, const std::vector<gxVertex>& vertices,
                   const std::vector<BuilderTriangle>& triangles, const std::vector<e3d::Brush>& brushes,
                   std::vector<BuilderCopy>* placed = nullptr);

// A vertex at p with normal 0, white, texture coordinates (u, v) in both sets.
gxVertex builderVertex(const e3d::Vector& p, float u = 0, float v = 0);

}  // namespace loaders
