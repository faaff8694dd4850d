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

// False when a surface would pass its vertex limit.
bool buildSurfaces(e3d::MeshGeometry& g, const std::vector<gxVertex>& vertices,
                   const std::vector<BuilderTriangle>& triangles, const std::vector<e3d::Brush>& brushes);

// A vertex at p with normal 0, white, texture coordinates (u, v) in both sets.
gxVertex builderVertex(const e3d::Vector& p, float u = 0, float v = 0);

}  // namespace loaders
