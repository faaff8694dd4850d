/*
 * Adds surfaces to a geometry from a flat vertex list and brush-tagged triangles. Triangles whose
 * brushes compare equal share one surface made by this call. A source vertex enters a surface only
 * the first time a triangle there uses it.
 */
#include "mesh_builder.h"

namespace loaders {

gxVertex builderVertex(const e3d::Vector& p, float u, float v) {
  gxVertex d{};
  d.position[0] = p.x, d.position[1] = p.y, d.position[2] = p.z;
  d.argb = 0xFFFFFFFF;
  d.uv[0][0] = d.uv[1][0] = u;
  d.uv[0][1] = d.uv[1][1] = v;
  return d;
}

bool buildSurfaces(e3d::MeshGeometry& g, const std::vector<gxVertex>& vertices,
                   const std::vector<BuilderTriangle>& triangles, const std::vector<e3d::Brush>& brushes,
                   std::vector<BuilderCopy>* placed) {
  // Surfaces that were already present are never searched, so copies[i] always belongs to surface
  // before + i.
  const int before = g.countSurfaces();
  std::vector<int> surfaceOf(brushes.size(), -1);  // per brush, its surface's index
  std::vector<std::vector<int>> copies;            // per new surface, where each vertex went
  for (const BuilderTriangle& t : triangles) {
    int& index = surfaceOf[size_t(t.brush)];
    if (index < 0) {
      index = before;
      while (index < g.countSurfaces() && !(g.surface(index)->brush() == brushes[size_t(t.brush)])) ++index;
      if (index == g.countSurfaces()) {
        g.createSurface(brushes[size_t(t.brush)]);
        copies.emplace_back(vertices.size(), -1);
      }
    }
    e3d::Surface& s = *g.surface(index);
    std::vector<int>& copied = copies[size_t(index - before)];
    int v[3];
    for (int k = 0; k < 3; ++k) {
      int& at = copied[size_t(t.v[k])];
      // A negative result means the surface is full, and the call stops there, leaving what it
      // added. For example, triangles (0,1,2) and (2,1,3) on one brush add four vertices, the
      // second reusing the copies of 1 and 2.
      if (at < 0) {
        at = s.addVertex(vertices[size_t(t.v[k])]);
        if (at < 0) return false;
        if (placed) placed->push_back({t.v[k], index, at});
      }
      v[k] = at;
    }
    s.addTriangle(v[0], v[1], v[2]);
  }
  return true;
}

}  // namespace loaders
