// Builds a read Q3D model into entities: textures from beside the file, brushes, then
// the last top-level node's tree. A mesh's triangles are grouped into one surface per
// distinct brush, each source vertex copied once into each surface that uses it.
// Bones become pivots and the key records and animation lengths are read and checked
// but not applied: there is no animator to give them to yet.
#include <memory>
#include <vector>

#include "engine3d/mesh.h"
#include "engine3d/world.h"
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
};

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

// False when a surface would pass its vertex limit.
bool fill(const Build& b, const q3d::Mesh& source, e3d::Mesh& mesh) {
  e3d::MeshGeometry& g = mesh.geometry();
  // Per surface, where each source vertex went (-1: not yet copied).
  std::vector<std::vector<int>> copies;
  for (const q3d::TriangleList& list : source.triangles) {
    const e3d::Brush brush = list.brush < 0 ? e3d::Brush() : b.brushes[size_t(list.brush)];
    int index = 0;
    while (index < g.countSurfaces() && !(g.surface(index)->brush() == brush)) ++index;
    if (index == g.countSurfaces()) {
      g.createSurface(brush);
      copies.emplace_back(source.vertices.size(), -1);
    }
    e3d::Surface& s = *g.surface(index);
    std::vector<int>& copied = copies[size_t(index)];
    for (const auto& tri : list.indices) {
      int v[3];
      for (int k = 0; k < 3; ++k) {
        int& at = copied[size_t(tri[k])];
        if (at < 0) at = s.addVertex(deviceVertex(source.vertices[size_t(tri[k])]));
        if (at < 0) return false;
        v[k] = at;
      }
      s.addTriangle(v[0], v[1], v[2]);
    }
  }
  if (!(source.vertexFlags & q3d::kVertexNormals)) g.updateNormals();
  if (source.brush >= 0) mesh.setBrush(b.brushes[size_t(source.brush)]);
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
  if (n.mesh && !fill(b, *n.mesh, *e->asModel()->asMesh())) return nullptr;
  for (const q3d::Node& child : n.children)
    if (!node(b, child, e)) return nullptr;
  if (parent) e->setParent(parent);
  return owned.release();
}

}  // namespace

e3d::Entity* loadQ3d(e3d::World& world, const std::string& file, const std::string& folder) {
  std::vector<uint8_t> bytes;
  if (!qd::readWholeFile(qd::resolvePath(file), bytes, kMaxFileSize)) return nullptr;
  std::optional<q3d::Model> model = q3d::read(bytes.data(), bytes.size());
  if (!model || model->nodes.empty() || model->nodes.back().bone) return nullptr;
  Build b{world, {}, {}};
  for (const q3d::Texture& t : model->textures) b.textures.push_back(texture(b, t, folder));
  for (const q3d::Brush& source : model->brushes) b.brushes.push_back(brush(b, source));
  return node(b, model->nodes.back(), nullptr);
}

}  // namespace loaders
