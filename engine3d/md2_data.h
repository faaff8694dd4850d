// The geometry of an MD2 model as its file gives it, already in engine axis order: a
// fixed triangle list over "output vertices" (each a distinct pair of a file vertex and a
// texture coordinate) and, per key frame, a scale, a translation and 4 packed bytes per
// output vertex (x, y, z and a normal number). Plain data, shared by every copy of the
// model; the reader in loaders/ fills it and the MD2 entity draws from it.
#pragma once

#include <cstdint>
#include <vector>

#include "geom.h"

namespace e3d {

struct MD2Frame {
  Vector scale, translate;
  std::vector<uint8_t> packed;  // x, y, z, normal number per output vertex
  Vector position(int vertex) const {
    const uint8_t* p = &packed[size_t(vertex) * 4];
    return translate + scale.scaled({float(p[0]), float(p[1]), float(p[2])});
  }
  int normal(int vertex) const { return packed[size_t(vertex) * 4 + 3]; }
};

struct MD2Data {
  // Over every vertex of every frame.
  Vector boxMin{kInfinity, kInfinity, kInfinity}, boxMax{-kInfinity, -kInfinity, -kInfinity};
  int vertexCount = 0;
  std::vector<MD2Frame> frames;
  std::vector<float> uv;           // (u, v) per output vertex
  std::vector<uint16_t> triangles;  // three output vertex numbers each, winding already turned
  int triangleCount() const { return int(triangles.size() / 3); }
};

// The format's 162 unit normals, in engine axis order; a normal number beyond the table
// reads as number 0.
inline constexpr int kMD2Normals = 162;
const Vector& md2Normal(int index);

}  // namespace e3d
