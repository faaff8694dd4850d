// BSP models in the render pass: the camera's leaf gives the viewing cluster; the tree
// walk keeps the leaves inside the view volume whose cluster that one can see, and their
// faces are drawn as runs of triangles of each surface's device mesh.
#include <algorithm>

#include "bsp.h"
#include "gx/gxscene.h"
#include "world.h"

namespace e3d {
namespace {

constexpr int kAllPlanes = (1 << 6) - 1;

// Which side of plane i of f the box lies on: -1 wholly outside, 1 wholly inside, 0 across.
int side(const Frustum& f, int i, const Box& b) {
  const Vector& n = f.normals[i];
  const Vector nearest(n.x > 0 ? b.min.x : b.max.x, n.y > 0 ? b.min.y : b.max.y, n.z > 0 ? b.min.z : b.max.z);
  const Vector farthest(n.x > 0 ? b.max.x : b.min.x, n.y > 0 ? b.max.y : b.min.y, n.z > 0 ? b.max.z : b.min.z);
  if (n.dot(nearest) + f.offsets[i] > 0) return -1;
  return n.dot(farthest) + f.offsets[i] <= 0 ? 1 : 0;
}

// The planes of `planes` the box still crosses, or -1 when it lies outside one of them.
int clip(const Frustum& f, int planes, const Box& b) {
  for (int i = 0; i < 6; ++i) {
    if (!(planes & 1 << i)) continue;
    const int s = side(f, i, b);
    if (s < 0) return -1;
    if (s > 0) planes &= ~(1 << i);
  }
  return planes;
}

gxMesh* deviceMesh(gxScene& scene, const BSPSurfaceData& s) {
  const int vertices = int(s.vertices.size()), triangles = int(s.indices.size() / 3);
  gxMesh* mesh = scene.createMesh(vertices, triangles, 0);
  if (!mesh) return nullptr;
  mesh->lock(true);
  for (int v = 0; v < vertices; ++v) mesh->setVertex(v, s.vertices[size_t(v)]);
  for (int t = 0; t < triangles; ++t)
    mesh->setTriangle(t, s.indices[size_t(t) * 3], s.indices[size_t(t) * 3 + 1], s.indices[size_t(t) * 3 + 2]);
  mesh->unlock();
  return mesh;
}

}  // namespace

// Children always lie further on in the node list (the reader checks), so the descent ends.
int BSPModel::leafAt(const Vector& p) const {
  const BSPData& d = rep_->data;
  int node = 0;
  while (node >= 0) {
    const BSPNode& n = d.nodes[size_t(node)];
    const BSPPlane& plane = d.planes[size_t(n.plane)];
    node = n.children[plane.normal.dot(p) + plane.distance >= 0 ? 0 : 1];
  }
  return -node - 1;
}

void BSPModel::collectLeaf(int leaf, int cluster) {
  const BSPData& d = rep_->data;
  const BSPLeaf& l = d.leaves[size_t(leaf)];
  if (!d.visible(cluster, l.cluster)) return;
  for (int face : l.faces) {
    if (seen_[size_t(face)] == frame_) continue;
    seen_[size_t(face)] = frame_;
    picked_[size_t(d.faces[size_t(face)].surface)].push_back(uint32_t(face));
    ++facesDrawn_;
  }
}

// An explicit stack rather than recursion: a file's tree may be as deep as it has nodes.
void BSPModel::collect(int root, const Frustum& f, int planes, int cluster) {
  const BSPData& d = rep_->data;
  std::vector<std::pair<int, int>> stack{{root, planes}};
  while (!stack.empty()) {
    const auto [node, active] = stack.back();
    stack.pop_back();
    if (node < 0) {
      const int leaf = -node - 1;
      if (clip(f, active, d.leaves[size_t(leaf)].box) >= 0) collectLeaf(leaf, cluster);
      continue;
    }
    const BSPNode& n = d.nodes[size_t(node)];
    const int left = clip(f, active, n.box);
    if (left < 0) continue;
    stack.emplace_back(n.children[1], left);
    stack.emplace_back(n.children[0], left);
  }
}

void BSPModel::render(const RenderView& view, RenderQueue& queue) {
  gxScene* scene = world().scene();
  BSPRep& rep = *rep_;
  facesDrawn_ = 0;
  if (!scene || scene != rep.scene) return;
  const Transform inverse = renderTransform().inverse();
  const Frustum local = view.frustum.transformed(inverse);
  const int cluster = rep.data.leaves[size_t(leafAt(inverse * view.eye))].cluster;
  const size_t surfaces = rep.data.surfaces.size();
  seen_.resize(rep.data.faces.size());
  picked_.resize(surfaces);
  states_.resize(surfaces);
  for (auto& p : picked_) p.clear();
  ++frame_;
  collect(0, local, kAllPlanes, cluster);
  if (facesDrawn_ == 0) return;

  scene->setAmbient2(rep.ambient);
  for (size_t s = 0; s < surfaces; ++s) {
    std::vector<uint32_t>& faces = picked_[s];
    if (faces.empty()) continue;
    if (!rep.meshes[s] && !(rep.meshes[s] = deviceMesh(*scene, rep.data.surfaces[s]))) continue;
    states_[s] = rep.brushes[s].combine(brush()).renderState();
    states_[s].alpha *= view.alpha;
    if (states_[s].alpha < 1 && states_[s].blend == kBlendOpaque) states_[s].blend = kBlendAlpha;
    // Faces lie in their surface in the order they were added: neighbours join into one run.
    std::sort(faces.begin(), faces.end());
    const int vertices = int(rep.data.surfaces[s].vertices.size());
    uint32_t first = 0, count = 0;
    for (size_t i = 0; i <= faces.size(); ++i) {
      const BSPFaceRange* r = i < faces.size() ? &rep.data.faces[faces[i]] : nullptr;
      if (r && count && first + count == r->firstTriangle) {
        count += r->triangleCount;
        continue;
      }
      if (count) queue.add({rep.meshes[s], 0, vertices, int(first), int(count), &states_[s]});
      if (r) first = r->firstTriangle, count = r->triangleCount;
    }
  }
  clearBrushChanged();
}

}  // namespace e3d
