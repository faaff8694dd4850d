// libFuzzer target over the BSP reader: any bytes are refused or read into a map whose
// every index (surface triangles, face runs, tree children, leaf faces, collider
// triangles, visibility rows) points inside its own data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "loaders/bsp_reader.h"

namespace {
void require(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<e3d::BSPData> m = bsp::read(data, size);
  if (!m) return 0;
  require(!m->nodes.empty() && !m->leaves.empty());
  for (const e3d::BSPSurfaceData& s : m->surfaces) {
    require(s.indices.size() % 3 == 0 && s.vertices.size() <= 0x10000);
    for (uint16_t i : s.indices) require(i < s.vertices.size());
  }
  for (const e3d::BSPFaceRange& f : m->faces) {
    require(f.surface >= 0 && size_t(f.surface) < m->surfaces.size());
    require(uint64_t(f.firstTriangle) + f.triangleCount <= m->surfaces[size_t(f.surface)].indices.size() / 3);
  }
  for (size_t n = 0; n < m->nodes.size(); ++n) {
    const e3d::BSPNode& node = m->nodes[n];
    require(node.plane >= 0 && size_t(node.plane) < m->planes.size());
    for (int c : node.children) require(c >= 0 ? size_t(c) > n && size_t(c) < m->nodes.size() : size_t(-int64_t(c) - 1) < m->leaves.size());
  }
  for (const e3d::BSPLeaf& l : m->leaves)
    for (int f : l.faces) require(f >= 0 && size_t(f) < m->faces.size());
  for (uint32_t v : m->colliderTriangles) require(v < m->colliderVertices.size());
  require(m->visibility.size() == size_t(m->clusters) * size_t(m->bytesPerCluster));
  for (const e3d::BSPLeaf& l : m->leaves) (void)m->visible(0, l.cluster);
  return 0;
}
