// gxMesh: vertices kept in memory and sent to a GL vertex buffer from the lowest to the
// highest vertex changed since the last send; indices stay in memory.
#include "gxmesh.h"

#include <algorithm>
#include <cstring>

#include "scene_gl.h"

// Negative capacities become 0; the GL buffer is created at full capacity from the
// value-initialised memory copy, so it starts with zeroed vertices.
gxMesh::gxMesh(int maxVertices, int maxTriangles)
    : vertices_(size_t(std::max(maxVertices, 0))), indices_(size_t(std::max(maxTriangles, 0)) * 3) {
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(gxVertex)), vertices_.data(), GL_DYNAMIC_DRAW);
}

gxMesh::~gxMesh() { glDeleteBuffers(1, &buffer_); }

// Always succeeds; with zero capacity lock(true) leaves the range 0 to -1 empty, so unlock() sends
// nothing.
bool gxMesh::lock(bool all) {
  locked_ = true;
  if (all) {
    discard_ = true;
    dirtyFirst_ = 0, dirtyLast_ = maxVertices() - 1;
  }
  return true;
}

void gxMesh::unlock() {
  locked_ = false;
  // An empty range, last below first, means nothing changed since the last send.
  if (dirtyLast_ < dirtyFirst_) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const size_t size = sizeof(gxVertex);
  if (discard_ || (dirtyFirst_ == 0 && dirtyLast_ == maxVertices() - 1)) {
    // The whole buffer: orphan the old storage rather than wait for draws still using it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * size), vertices_.data(), GL_DYNAMIC_DRAW);
  } else {
    // Only the changed span is sent: vertices 5 to 9 send 5 * 44 = 220 bytes at offset 220.
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(dirtyFirst_ * size), GLsizeiptr((dirtyLast_ - dirtyFirst_ + 1) * size),
                    vertices_.data() + dirtyFirst_);
  }
  discard_ = false;
  // Back to the empty range that markVertex() tests for.
  dirtyFirst_ = 0, dirtyLast_ = -1;
}

// The span grows to cover every marked vertex and the unchanged ones between: marking 7 then 3
// gives 3 to 7, five vertices.
void gxMesh::markVertex(int n) {
  if (dirtyLast_ < dirtyFirst_) {
    dirtyFirst_ = dirtyLast_ = n;
  } else {
    dirtyFirst_ = std::min(dirtyFirst_, n), dirtyLast_ = std::max(dirtyLast_, n);
  }
}

void gxMesh::setVertex(int n, const gxVertex& v) {
  if (n < 0 || n >= maxVertices()) return;
  vertices_[size_t(n)] = v;
  markVertex(n);
}

void gxMesh::setVertex(int n, const float position[3], const float normal[3], uint32_t argb, const float uv[2][2]) {
  gxVertex v;
  std::memcpy(v.position, position, sizeof v.position);
  std::memcpy(v.normal, normal, sizeof v.normal);
  v.argb = argb;
  std::memcpy(v.uv, uv, sizeof v.uv);
  setVertex(n, v);
}

void gxMesh::setTriangle(int n, int v0, int v1, int v2) {
  if (n < 0 || n >= maxTriangles()) return;
  const int vertexCount = maxVertices();
  const int v[3] = {v0, v1, v2};
  // Indices stay in memory; out-of-range vertex numbers are stored as 0.
  for (int k = 0; k < 3; ++k) indices_[size_t(n) * 3 + k] = uint16_t(v[k] >= 0 && v[k] < vertexCount ? v[k] : 0);
}

void gxMesh::backup() {}

// Re-sends the whole memory copy by replacing the buffer's storage.
void gxMesh::restore() {
  lock(true);
  unlock();
}
