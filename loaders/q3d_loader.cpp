// Builds a read Q3D model into entities: textures from beside the file, brushes, then
// the last top-level node's tree. A mesh's triangles are grouped into one surface per
// distinct brush, each source vertex copied once into each surface that uses it.
// Bones become pivots; the mesh whose vertices they weight becomes skinned, with an
// animator over itself and its bones. Keys go to their nodes; a node with an animation
// length that is not a skinned mesh gets an animator over itself and its descendants.
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine3d/animation.h"
#include "engine3d/mesh.h"
#include "engine3d/skin.h"
#include "engine3d/world.h"
#include "loaded_animator.h"
#include "os/files.h"
#include "os/path_resolve.h"
#include "q3d_loader.h"
#include "q3d_model.h"

namespace loaders {
namespace {

// Large enough for any real model; a larger file is refused before it is read.
constexpr size_t kMaxFileSize = size_t(256) << 20;

struct Build {
  e3d::World& world;
  std::vector<e3d::TextureRef> textures;
  std::vector<e3d::Brush> brushes;
  // Per MESH chunk (in file order): the bone nodes that weight it, in file order.
  std::vector<std::vector<const q3d::Node*>> bones;
  // Every node built, parents before children.
  std::vector<std::pair<const q3d::Node*, e3d::Entity*>> built;
};

// Every mesh of the tree gets its (maybe empty) list of the bones that weight it.
void survey(Build& b, const q3d::Node& n) {
  const int32_t order = n.mesh ? n.mesh->order : n.bone ? n.boneMesh : -1;
  if (order >= 0 && b.bones.size() <= size_t(order)) b.bones.resize(size_t(order) + 1);
  if (n.bone) b.bones[size_t(n.boneMesh)].push_back(&n);
  for (const q3d::Node& child : n.children) survey(b, child);
}

// Each vertex's four heaviest bones (numbered from 1 in the mesh's bone list), weights
// normalised. A weight that is not a finite number above 0 moves nothing and is
// dropped.
std::vector<e3d::VertexBones> vertexBones(const q3d::Mesh& mesh, const std::vector<const q3d::Node*>& bones) {
  std::vector<e3d::VertexBones> out(bones.empty() ? 0 : mesh.vertices.size());
  for (size_t j = 0; j < bones.size(); ++j)
    for (const q3d::BoneWeight& w : *bones[j]->bone)
      if (size_t(w.vertex) < out.size() && std::isfinite(w.weight) && w.weight > 0)
        out[size_t(w.vertex)].add(uint8_t(j + 1), w.weight);
  for (e3d::VertexBones& v : out) v.normalize();
  return out;
}

e3d::KeysRef keys(const std::vector<q3d::KeyList>& lists) {
  if (lists.empty()) return nullptr;
  auto keys = std::make_shared<e3d::AnimationKeys>();
  for (const q3d::KeyList& list : lists)
    for (const q3d::Key& k : list.keys) {
      if (list.flags & q3d::kKeyPosition) keys->position[k.frame] = {k.position[0], k.position[1], k.position[2]};
      if (list.flags & q3d::kKeyScale) keys->scale[k.frame] = {k.scale[0], k.scale[1], k.scale[2]};
      if (list.flags & q3d::kKeyRotation) {
        const e3d::Quat q(k.rotation[0], k.rotation[1], k.rotation[2], k.rotation[3]);
        // As for a node, a zero rotation stands for none.
        keys->rotation[k.frame] = q.length() > 0 ? q.normalized() : e3d::Quat();
      }
    }
  return keys;
}

uint32_t byte(float c, int shift) {
  const uint32_t b = !(c > 0) ? 0 : c >= 1 ? 255 : uint32_t(c * 255);
  return b << shift;
}

gxVertex deviceVertex(const q3d::Vertex& v) {
  gxVertex d{};
  for (int i = 0; i < 3; ++i) d.position[i] = v.position[i], d.normal[i] = v.normal[i];
  d.argb = byte(v.color[3], 24) | byte(v.color[0], 16) | byte(v.color[1], 8) | byte(v.color[2], 0);
  for (int s = 0; s < q3d::kKeptCoordSets; ++s) d.uv[s][0] = v.uv[s][0], d.uv[s][1] = v.uv[s][1];
  return d;
}

e3d::TextureRef texture(Build& b, const q3d::Texture& t, const std::string& folder) {
  e3d::TextureRef tex = b.world.textures().load(folder + t.name, t.flags & 0xFFFF);
  // A texture whose file cannot be loaded keeps its place, with no frames.
  if (!tex) {
    auto image = std::make_shared<e3d::TextureImage>();
    image->name = folder + t.name;
    tex = std::make_shared<e3d::Texture>(std::move(image));
  }
  tex->blend = t.blend;
  if (t.flags & 0x10000) tex->coords = 1;
  if (t.x != 0 || t.y != 0) tex->setOffset(t.x, t.y);
  if (t.scaleX != 1 || t.scaleY != 1) tex->setScale(t.scaleX, t.scaleY);
  if (t.rotation != 0) tex->setAngle(t.rotation);
  return tex;
}

e3d::Brush brush(const Build& b, const q3d::Brush& source) {
  e3d::Brush brush;
  brush.setColor(source.red, source.green, source.blue);
  brush.setAlpha(source.alpha);
  brush.setShininess(source.shininess);
  brush.setBlend(source.blend);
  brush.setFX(source.fx);
  for (size_t i = 0; i < source.textures.size(); ++i)
    if (source.textures[i] >= 0) brush.setTexture(int(i), b.textures[size_t(source.textures[i])], 0);
  return brush;
}

// False when a surface would pass its vertex limit. A skinned mesh's vertices take
// their bones into each surface they are copied to.
bool fill(const Build& b, const q3d::Mesh& source, const std::vector<e3d::VertexBones>& bones, e3d::Mesh& mesh) {
  e3d::MeshGeometry& g = mesh.geometry();
  // Per surface, where each source vertex went (-1: not yet copied).
  std::vector<std::vector<int>> copies;
  std::shared_ptr<e3d::SkinBinding> skin;
  if (!bones.empty()) skin = std::make_shared<e3d::SkinBinding>();
  for (const q3d::TriangleList& list : source.triangles) {
    const e3d::Brush brush = list.brush < 0 ? e3d::Brush() : b.brushes[size_t(list.brush)];
    int index = 0;
    while (index < g.countSurfaces() && !(g.surface(index)->brush() == brush)) ++index;
    if (index == g.countSurfaces()) {
      g.createSurface(brush);
      copies.emplace_back(source.vertices.size(), -1);
      if (skin) skin->vertices.emplace_back();
    }
    e3d::Surface& s = *g.surface(index);
    std::vector<int>& copied = copies[size_t(index)];
    for (const auto& tri : list.indices) {
      int v[3];
      for (int k = 0; k < 3; ++k) {
        int& at = copied[size_t(tri[k])];
        if (at < 0) {
          at = s.addVertex(deviceVertex(source.vertices[size_t(tri[k])]));
          if (at < 0) return false;
          if (skin) skin->vertices[size_t(index)].push_back(bones[size_t(tri[k])]);
        }
        v[k] = at;
      }
      s.addTriangle(v[0], v[1], v[2]);
    }
  }
  if (!(source.vertexFlags & q3d::kVertexNormals)) g.updateNormals();
  if (source.brush >= 0) mesh.setBrush(b.brushes[size_t(source.brush)]);
  g.setSkin(std::move(skin));
  return true;
}

// Null when the node or a descendant cannot be built; what was made is freed with it.
e3d::Entity* node(Build& b, const q3d::Node& n, e3d::Entity* parent) {
  e3d::Entity* e = n.bone ? static_cast<e3d::Entity*>(new e3d::Pivot(b.world)) : new e3d::Mesh(b.world);
  std::unique_ptr<e3d::Entity> owned(e);
  e->setName(n.name);
  e->setLocalPosition({n.position[0], n.position[1], n.position[2]});
  e->setLocalScale({n.scale[0], n.scale[1], n.scale[2]});
  const e3d::Quat q(n.rotation[0], n.rotation[1], n.rotation[2], n.rotation[3]);
  // A zero rotation cannot be normalised: it stands for none.
  if (q.w != 0 || q.x != 0 || q.y != 0 || q.z != 0) e->setLocalRotation(q);
  e->asObject()->setKeys(keys(n.keys));
  if (n.mesh) {
    const auto& bones = b.bones[size_t(n.mesh->order)];
    if (!fill(b, *n.mesh, vertexBones(*n.mesh, bones), *e->asModel()->asMesh())) return nullptr;
  }
  b.built.emplace_back(&n, e);
  for (const q3d::Node& child : n.children)
    if (!node(b, child, e)) return nullptr;
  if (parent) e->setParent(parent);
  return owned.release();
}

// Once the tree stands, children before parents: a mesh weighted by bones gets an
// animator over itself and its bones (bone j is entry j), each bone's bind transform
// taken from where it stands now; any other node with an animation length gets an
// animator over itself and its descendants. Either has one sequence of that length.
void animators(Build& b) {
  std::unordered_map<const q3d::Node*, e3d::Object*> objects;
  for (const auto& [n, e] : b.built) objects[n] = e->asObject();
  for (auto it = b.built.rbegin(); it != b.built.rend(); ++it) {
    const q3d::Node& n = *it->first;
    e3d::Object& o = *it->second->asObject();
    const int frames = n.animation ? n.animation->frames : 0;
    e3d::Mesh* mesh = n.mesh && o.asModel() ? o.asModel()->asMesh() : nullptr;
    const auto* bones = mesh ? &b.bones[size_t(n.mesh->order)] : nullptr;
    if (bones && !bones->empty()) {
      std::vector<e3d::Object*> list{&o};
      for (const q3d::Node* bone : *bones) list.push_back(objects[bone]);
      e3d::SkinBinding& skin = *mesh->geometry().skin();
      const e3d::Transform meshSpace = o.getWorldTransform();
      skin.bind.assign(1, e3d::Transform());
      for (size_t j = 1; j < list.size(); ++j) skin.bind.push_back(list[j]->getWorldTransform().inverse() * meshSpace);
      giveLoadedAnimator(o, list, frames);
    } else if (n.animation) {
      giveLoadedAnimator(o, e3d::Animator::hierarchy(o), frames);
    }
  }
}

}  // namespace

e3d::Entity* loadQ3d(e3d::World& world, const std::string& file, const std::string& folder) {
  std::vector<uint8_t> bytes;
  if (!qd::readWholeFile(qd::resolvePath(file), bytes, kMaxFileSize)) return nullptr;
  std::optional<q3d::Model> model = q3d::read(bytes.data(), bytes.size());
  if (!model || model->nodes.empty() || model->nodes.back().bone) return nullptr;
  Build b{world, {}, {}, {}, {}};
  survey(b, model->nodes.back());
  for (const auto& bones : b.bones)
    if (bones.size() > size_t(e3d::kMaxBones)) return nullptr;
  for (const q3d::Texture& t : model->textures) b.textures.push_back(texture(b, t, folder));
  for (const q3d::Brush& source : model->brushes) b.brushes.push_back(brush(b, source));
  e3d::Entity* root = node(b, model->nodes.back(), nullptr);
  if (root) animators(b);
  return root;
}

}  // namespace loaders
