// Skinning on the CPU: the pose is one transform per animator entry, from the mesh's
// space at the bind moment to the mesh's space now; a vertex's position is the weighted
// sum of its bones' transforms of it (one blended transform), its normal the weighted
// sum of their normal matrices' images, normalised by the device as it lights.
#include "skin.h"

#include <algorithm>
#include <cmath>

#include "animation.h"
#include "gx/gxscene.h"

namespace e3d {
namespace {

// Moves whenever a surface is added or changed.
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
  next_.resize(std::max<size_t>(1, binding.bind.size()));
  for (size_t j = 0; j < next_.size(); ++j) {
    // A freed bone, or an entry the animator does not have, leaves its vertices in place.
    const Object* bone = j < animator.countObjects() ? animator.object(j) : nullptr;
    next_[j] = j == 0 || !bone ? Transform() : space * bone->renderTransform() * binding.bind[j];
  }
  const uint64_t at = stamp(mesh.geometry());
  if (next_ == pose_ && at == geometryAt_) return false;
  if (at != geometryAt_) {
    for (Part& p : parts_) p.trianglesDirty = true;
    gatherAll_ = true;
  }
  pose_.swap(next_);
  geometryAt_ = at;
  deform(mesh, binding);
  return true;
}

// Each entry's transform and normal matrix as one row of floats, so that blending a
// vertex's bones is one loop the compiler turns into vector operations.
void Skin::deform(const Mesh& mesh, const SkinBinding& binding) {
  rows_.resize(pose_.size());
  for (size_t j = 0; j < pose_.size(); ++j) {
    const Transform& t = pose_[j];
    const Matrix n = t.m.cofactor();
    const Vector* parts[7] = {&t.m.i, &t.m.j, &t.m.k, &t.v, &n.i, &n.j, &n.k};
    for (int p = 0; p < 7; ++p)
      rows_[j].f[p * 3] = parts[p]->x, rows_[j].f[p * 3 + 1] = parts[p]->y, rows_[j].f[p * 3 + 2] = parts[p]->z;
  }
  const MeshGeometry& g = mesh.geometry();
  const bool geometryChanged = gatherAll_ || parts_.size() != size_t(g.countSurfaces());
  gatherAll_ = false;
  parts_.resize(size_t(g.countSurfaces()));
  // Every deformed vertex is a weighted mean of its bones' images of it, so it lies in
  // the union of the bind box's images: a box found without visiting the vertices.
  box_ = Box();
  const Box& bind = g.box();
  if (!bind.empty())
    for (const Transform& t : pose_)
      for (int c = 0; c < 8; ++c)
        box_.add(t * Vector(c & 1 ? bind.max.x : bind.min.x, c & 2 ? bind.max.y : bind.min.y,
                            c & 4 ? bind.max.z : bind.min.z));
  const uint8_t entries = uint8_t(std::min<size_t>(rows_.size(), kMaxBones + 1));
  for (size_t i = 0; i < parts_.size(); ++i) {
    Part& part = parts_[i];
    if (geometryChanged || part.input.size() != size_t(g.surface(int(i))->countVertices()))
      gather(part, *g.surface(int(i)), i < binding.vertices.size() ? &binding.vertices[i] : nullptr, entries);
    part.output.resize(part.input.size() * 6);
    part.verticesDirty = true;
    float* out = part.output.data();
    for (const Input& in : part.input) {
      // One bone's row as it is, or the weighted sum of several. Normals are left
      // unnormalised: the scene device normalises every normal it lights with.
      const float* m = rows_[in.bones.bone[0]].f;
      alignas(16) float blended[Row::kFloats];
      if (in.bones.bone[1] != kNoBone) {
        for (int e = 0; e < Row::kFloats; ++e) blended[e] = m[e] * in.bones.weight[0];
        for (int k = 1; k < kMaxVertexBones && in.bones.bone[k] != kNoBone; ++k) {
          const float* row = rows_[in.bones.bone[k]].f;
          const float w = in.bones.weight[k];
          for (int e = 0; e < Row::kFloats; ++e) blended[e] += row[e] * w;
        }
        m = blended;
      }
      const float px = in.position[0], py = in.position[1], pz = in.position[2];
      const float nx = in.normal[0], ny = in.normal[1], nz = in.normal[2];
      out[0] = m[0] * px + m[3] * py + m[6] * pz + m[9];
      out[1] = m[1] * px + m[4] * py + m[7] * pz + m[10];
      out[2] = m[2] * px + m[5] * py + m[8] * pz + m[11];
      out[3] = m[12] * nx + m[15] * ny + m[18] * nz;
      out[4] = m[13] * nx + m[16] * ny + m[19] * nz;
      out[5] = m[14] * nx + m[17] * ny + m[20] * nz;
      out += 6;
    }
  }
}

// The bind positions and normals with their bones, indices checked once: a vertex with
// no bone, or with an index beyond the entries, takes entry 0 (the mesh) there.
void Skin::gather(Part& part, const Surface& surface, const std::vector<VertexBones>* bones, uint8_t entries) {
  const auto& source = surface.vertices();
  part.input.resize(source.size());
  for (size_t v = 0; v < source.size(); ++v) {
    Input& in = part.input[v];
    std::copy(source[v].position, source[v].position + 3, in.position);
    std::copy(source[v].normal, source[v].normal + 3, in.normal);
    in.bones = bones && v < bones->size() ? (*bones)[v] : VertexBones();
    if (in.bones.bone[0] == kNoBone) in.bones = VertexBones(), in.bones.bone[0] = 0, in.bones.weight[0] = 1;
    for (uint8_t& b : in.bones.bone)
      if (b != kNoBone && b >= entries) b = 0;
  }
}

gxMesh* Skin::device(gxScene& scene, size_t index, const Surface& surface) {
  if (index >= parts_.size()) return nullptr;
  scene_ = &scene;
  Part& part = parts_[index];
  const int vertices = int(part.input.size()), triangles = surface.countTriangles();
  if (vertices != surface.countVertices()) return nullptr;
  if (!part.mesh || part.mesh->maxVertices() < vertices || part.mesh->maxTriangles() < triangles) {
    if (part.mesh) scene.freeMesh(part.mesh);
    part.mesh = scene.createMesh(roomFor(vertices, Surface::kMaxVertices), roomFor(triangles, 1 << 28), 0);
    if (!part.mesh) return nullptr;
    part.verticesDirty = part.trianglesDirty = true;
  }
  if (part.verticesDirty || part.trianglesDirty) {
    part.mesh->lock(true);
    const float* out = part.output.data();
    for (int v = 0; v < vertices; ++v, out += 6) {
      const gxVertex& source = surface.vertices()[size_t(v)];
      part.mesh->setVertex(v, out, out + 3, source.argb, source.uv);
    }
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
  if (surface >= parts_.size() || vertex * 6 >= parts_[surface].output.size()) return {};
  const float* p = parts_[surface].output.data() + vertex * 6;
  return {p[0], p[1], p[2]};
}

}  // namespace e3d
