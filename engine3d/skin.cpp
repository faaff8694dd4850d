// Skinning on the CPU: the pose is one transform per animator entry, from the mesh's
// space at the bind moment to the mesh's space now; a vertex's position is the weighted
// sum of its bones' transforms of it (one blended transform), its normal the normalised
// weighted sum of their normal matrices' images.
#include "skin.h"

#include <algorithm>

#include "animation.h"
#include "gx/gxscene.h"

namespace e3d {
namespace {

void put(float out[3], const Vector& v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
Vector get(const float in[3]) { return {in[0], in[1], in[2]}; }

uint64_t stamp(const MeshGeometry& g) {
  uint64_t sum = uint64_t(g.countSurfaces()) << 32;
  for (const auto& s : g.surfaces()) sum += s->changes();
  return sum;
}

int roomFor(int count, int limit) { return std::min(limit, std::max(16, count + count / 2)); }

}  // namespace

void VertexBones::add(uint8_t index, float w) {
  int at = 0;
  while (at < kMaxVertexBones && bone[at] != kNoBone && !(weight[at] < w)) ++at;
  if (at == kMaxVertexBones) return;
  for (int k = kMaxVertexBones - 1; k > at; --k) bone[k] = bone[k - 1], weight[k] = weight[k - 1];
  bone[at] = index, weight[at] = w;
}

void VertexBones::normalize() {
  float sum = 0;
  for (int k = 0; k < kMaxVertexBones && bone[k] != kNoBone; ++k) sum += weight[k];
  if (!(sum > 0)) return;
  for (int k = 0; k < kMaxVertexBones && bone[k] != kNoBone; ++k) weight[k] /= sum;
}

Skin::~Skin() {
  if (!scene_) return;
  for (Part& p : parts_)
    if (p.mesh) scene_->freeMesh(p.mesh);
}

bool Skin::update(const Mesh& mesh) {
  const SkinBinding& binding = *mesh.geometry().skin();
  const Animator& animator = *mesh.animator();
  const Transform space = mesh.renderTransform().inverse();
  next_.resize(binding.bind.size());
  for (size_t j = 0; j < next_.size(); ++j) {
    // A freed bone, or an entry the animator does not have, leaves its vertices in place.
    const Object* bone = j < animator.countObjects() ? animator.object(j) : nullptr;
    next_[j] = j == 0 || !bone ? Transform() : space * bone->renderTransform() * binding.bind[j];
  }
  const uint64_t at = stamp(mesh.geometry());
  if (next_ == pose_ && at == geometryAt_) return false;
  if (at != geometryAt_)
    for (Part& p : parts_) p.trianglesDirty = true;
  pose_.swap(next_);
  geometryAt_ = at;
  deform(mesh, binding);
  return true;
}

void Skin::deform(const Mesh& mesh, const SkinBinding& binding) {
  normals_.resize(pose_.size());
  for (size_t j = 0; j < pose_.size(); ++j) normals_[j] = pose_[j].m.cofactor();
  const MeshGeometry& g = mesh.geometry();
  parts_.resize(size_t(g.countSurfaces()));
  box_ = Box();
  const size_t entries = pose_.size();
  for (size_t i = 0; i < parts_.size(); ++i) {
    const auto& source = g.surface(int(i))->vertices();
    static const std::vector<VertexBones> none;
    const auto& bones = i < binding.vertices.size() ? binding.vertices[i] : none;
    Part& part = parts_[i];
    part.vertices.assign(source.begin(), source.end());
    part.verticesDirty = true;
    const size_t weighted = std::min(bones.size(), source.size());
    for (size_t v = 0; v < weighted; ++v) {
      const VertexBones& vb = bones[v];
      if (vb.bone[0] == kNoBone) continue;
      gxVertex& out = part.vertices[v];
      const Vector p = get(out.position), n = get(out.normal);
      if (vb.bone[1] == kNoBone) {
        const size_t j = vb.bone[0] < entries ? vb.bone[0] : 0;
        put(out.position, pose_[j] * p);
        put(out.normal, normals_[j] * n);
        continue;
      }
      Transform blended({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0});
      Matrix normal({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
      for (int k = 0; k < kMaxVertexBones && vb.bone[k] != kNoBone; ++k) {
        const size_t j = vb.bone[k] < entries ? vb.bone[k] : 0;
        const float w = vb.weight[k];
        const Transform& t = pose_[j];
        blended.m.i += t.m.i * w, blended.m.j += t.m.j * w, blended.m.k += t.m.k * w, blended.v += t.v * w;
        const Matrix& nm = normals_[j];
        normal.i += nm.i * w, normal.j += nm.j * w, normal.k += nm.k * w;
      }
      put(out.position, blended * p);
      const Vector sum = normal * n;
      const float length = sum.length();
      put(out.normal, length > 0 ? sum / length : sum);
    }
    for (const gxVertex& v : part.vertices) box_.add(get(v.position));
  }
}

gxMesh* Skin::device(gxScene& scene, size_t index, const Surface& surface) {
  if (index >= parts_.size()) return nullptr;
  scene_ = &scene;
  Part& part = parts_[index];
  const int vertices = int(part.vertices.size()), triangles = surface.countTriangles();
  if (!part.mesh || part.mesh->maxVertices() < vertices || part.mesh->maxTriangles() < triangles) {
    if (part.mesh) scene.freeMesh(part.mesh);
    part.mesh = scene.createMesh(roomFor(vertices, Surface::kMaxVertices), roomFor(triangles, 1 << 28), 0);
    if (!part.mesh) return nullptr;
    part.verticesDirty = part.trianglesDirty = true;
  }
  if (part.verticesDirty || part.trianglesDirty) {
    part.mesh->lock(true);
    for (int v = 0; v < vertices; ++v) part.mesh->setVertex(v, part.vertices[size_t(v)]);
    if (part.trianglesDirty)
      for (int t = 0; t < triangles; ++t) {
        const Triangle& tri = surface.triangles()[size_t(t)];
        part.mesh->setTriangle(t, tri.v[0], tri.v[1], tri.v[2]);
      }
    part.mesh->unlock();
    part.verticesDirty = part.trianglesDirty = false;
  }
  return part.mesh;
}

Vector Skin::position(size_t surface, size_t vertex) const {
  if (surface >= parts_.size() || vertex >= parts_[surface].vertices.size()) return {};
  return get(parts_[surface].vertices[vertex].position);
}

}  // namespace e3d
