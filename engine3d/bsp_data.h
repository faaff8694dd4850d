// What a BSP map file gives the engine, already in engine axes: the surfaces to draw (one
// per texture and lightmap pair), the tree with its leaves and the cluster visibility,
// and the collidable triangles. Read by loaders/bsp_reader, shared by copies of a model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geom.h"
#include "gx/gxmesh.h"

namespace e3d {

struct BSPTextureEntry {
  std::string name;  // without extension, as the file names it
  int flags = 0, contents = 0;
};

// The drawn triangles of one (texture, lightmap) pair; a pair whose vertices pass the
// reach of 16-bit indices continues in a further surface of the same pair.
struct BSPSurfaceData {
  int texture = -1, lightmap = -1;
  std::vector<gxVertex> vertices;  // uv[0] the surface's coordinates, uv[1] the lightmap's
  std::vector<uint16_t> indices;   // 3 per triangle
};

// A drawn face: a run of triangles in one surface.
struct BSPFaceRange {
  int surface = -1;
  uint32_t firstTriangle = 0, triangleCount = 0;
};

struct BSPPlane {
  Vector normal;
  float distance = 0;  // a point p is in front when normal.dot(p) + distance >= 0
};

// A child below 0 is the leaf -(child + 1).
struct BSPNode {
  int plane = 0;
  int children[2] = {0, 0};
  Box box;
};

struct BSPLeaf {
  int cluster = -1;
  Box box;
  std::vector<int> faces;  // into BSPData::faces; faces that are not drawn are left out
};

struct BSPData {
  std::vector<BSPTextureEntry> textures;
  std::vector<std::vector<uint8_t>> lightmaps;  // 128 x 128 RGB each
  std::vector<BSPSurfaceData> surfaces;
  std::vector<BSPFaceRange> faces;
  std::vector<BSPPlane> planes;
  std::vector<BSPNode> nodes;
  std::vector<BSPLeaf> leaves;
  int clusters = 0, bytesPerCluster = 0;
  std::vector<uint8_t> visibility;  // clusters * bytesPerCluster bits, row per viewing cluster
  std::vector<Vector> colliderVertices;
  std::vector<uint32_t> colliderTriangles;  // 3 per triangle

  // Whether `to` can be seen from `from`; every cluster is visible from outside the map
  // (cluster -1) and when the file has no visibility data.
  bool visible(int from, int to) const {
    if (from < 0 || bytesPerCluster == 0) return true;
    if (to < 0 || to >= clusters || from >= clusters) return false;
    return visibility[size_t(from) * size_t(bytesPerCluster) + size_t(to >> 3)] & (1u << (to & 7));
  }
  int countTriangles() const {
    int n = 0;
    for (const BSPSurfaceData& s : surfaces) n += int(s.indices.size() / 3);
    return n;
  }
};

}  // namespace e3d
