// A loader's conversion: the LoaderMatrix entry of the file's extension, which carries
// a file's coordinates into the engine's. Identity within 1e-6 means no conversion; a
// negative determinant mirrors, so every triangle's winding must turn with it.
#pragma once

#include <cmath>

#include "engine3d/geom.h"

namespace loaders {

struct Conversion {
  e3d::Transform k;
  bool active = false, flip = false;

  explicit Conversion(const e3d::Matrix& m) : k(m, {}) {
    const e3d::Matrix id;
    const e3d::Vector a[3] = {m.i, m.j, m.k}, b[3] = {id.i, id.j, id.k};
    for (int r = 0; r < 3; ++r)
      if (std::fabs(a[r].x - b[r].x) > e3d::kEpsilon || std::fabs(a[r].y - b[r].y) > e3d::kEpsilon ||
          std::fabs(a[r].z - b[r].z) > e3d::kEpsilon)
        active = true;
    flip = active && m.determinant() < 0;
  }
  e3d::Vector point(const e3d::Vector& p) const { return active ? k * p : p; }
  // A scale through the matrix, each component made positive: a mirroring matrix must not
  // turn the scale inside out (the winding already turned).
  e3d::Vector scale(const e3d::Vector& s) const {
    if (!active) return s;
    const e3d::Vector c = k.m * s;
    return {std::fabs(c.x), std::fabs(c.y), std::fabs(c.z)};
  }
  // K T K^-1: a transform given in file axes, in engine axes.
  e3d::Transform transform(const e3d::Transform& t) const { return active ? k * t * k.inverse() : t; }
};

}  // namespace loaders
