// gxMesh: a device mesh of the 3D scene: a GL vertex buffer of a fixed vertex capacity
// (44-byte vertices), 16-bit triangle indices in memory, and a memory copy of the
// vertices from which only the changed range is sent to GL at unlock().
#pragma once

#include <cstdint>
#include <vector>

// The vertex as the device holds it: position, normal, colour (0xAARRGGBB), two (u, v) sets.
struct gxVertex {
  float position[3];
  float normal[3];
  uint32_t argb;
  float uv[2][2];
};
static_assert(sizeof(gxVertex) == 44, "the device vertex is 44 bytes");

class gxMesh {
 public:
  int maxVertices() const { return int(vertices_.size()); }
  int maxTriangles() const { return int(indices_.size() / 3); }

  // Writes go between lock and unlock; `all` tells that the whole buffer is rewritten,
  // so its old contents are discarded.
  bool lock(bool all);
  void unlock();
  // Out-of-range vertex or triangle numbers are ignored; a triangle's vertex numbers
  // beyond the capacity become 0.
  void setVertex(int n, const gxVertex& vertex);
  void setVertex(int n, const float position[3], const float normal[3], uint32_t argb, const float uv[2][2]);
  void setTriangle(int n, int v0, int v1, int v2);
  // The display is never lost here, so these only keep the memory copy and re-send it.
  void backup();
  void restore();

  const gxVertex* vertices() const { return vertices_.data(); }
  const uint16_t* indices() const { return indices_.data(); }
  unsigned buffer() const { return buffer_; }

 private:
  friend class gxScene;
  gxMesh(int maxVertices, int maxTriangles);
  ~gxMesh();
  void markVertex(int n);

  std::vector<gxVertex> vertices_;
  std::vector<uint16_t> indices_;
  unsigned buffer_ = 0;
  bool locked_ = false, discard_ = false;
  int dirtyFirst_ = 0, dirtyLast_ = -1;
};
