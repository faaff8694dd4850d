// Builds a read 3DS file into entities. Object vertices are stored in world space in the
// file, so each object's local coordinate system is set as its transform and its
// vertices are carried back through its inverse. Unless the load is static, the
// keyframer's tracks become the nodes' keys and the root gets an animator over the tree.
#include "tds_loader.h"

#include <cmath>
#include <map>
#include <memory>

#include "conversion.h"
#include "engine3d/animation.h"
#include "engine3d/mesh.h"
#include "engine3d/world.h"
#include "loaded_animator.h"
#include "mesh_builder.h"
#include "os/files.h"
#include "os/path_resolve.h"
#include "tds_model.h"

namespace loaders {
namespace {

constexpr size_t kMaxFileSize = size_t(256) << 20;

e3d::Vector vec(const float* f) { return {f[0], f[1], f[2]}; }

struct Build {
  e3d::World& world;
  const Conversion& conversion;
  bool animationOnly, isStatic;
  int length;  // the keyframer's animation length
  std::vector<e3d::Brush> brushes{e3d::Brush()};  // 0: the default brush
  std::map<std::string, int> materials;          // name -> brush index
  std::map<std::string, e3d::Mesh*> objects;
};

e3d::Brush brush(Build& b, const tds::Material& m, const std::string& folder) {
  e3d::Brush brush;
  brush.setColor(m.color[0], m.color[1], m.color[2]);
  if (!m.map.empty()) {
    brush.setTexture(0, b.world.textures().load(folder + m.map, 0), 0);
    brush.setColor(1, 1, 1);
  }
  return brush;
}

// False when a surface would pass its vertex limit.
bool object(Build& b, const tds::Object& o, e3d::Mesh& mesh) {
  const float* l = o.local;
  e3d::Transform local(e3d::Matrix(vec(l), vec(l + 3), vec(l + 6)), vec(l + 9));
  // A degenerate coordinate system cannot carry the vertices back: it stands for none.
  if (std::fabs(local.m.determinant()) < 1e-12f) local = e3d::Transform();
  local = b.conversion.transform(local);
  mesh.setLocalTransform(local);
  if (b.animationOnly) return true;
  const e3d::Transform back = local.inverse();
  std::vector<gxVertex> vertices;
  vertices.reserve(o.vertices.size());
  for (size_t i = 0; i < o.vertices.size(); ++i) {
    const e3d::Vector p = back * b.conversion.point(vec(o.vertices[i].data()));
    vertices.push_back(o.uv.empty() ? builderVertex(p) : builderVertex(p, o.uv[i][0], 1 - o.uv[i][1]));
  }
  std::vector<loaders::BuilderTriangle> triangles(o.faces.size());
  for (size_t f = 0; f < o.faces.size(); ++f) {
    const auto& face = o.faces[f];
    triangles[f] = {{face[0], b.conversion.flip ? face[2] : face[1], b.conversion.flip ? face[1] : face[2]}, 0};
  }
  for (const tds::Group& g : o.groups) {
    const auto found = b.materials.find(g.material);
    if (found == b.materials.end()) continue;
    for (uint16_t f : g.faces) triangles[f].brush = found->second;
  }
  if (!buildSurfaces(mesh.geometry(), vertices, triangles, b.brushes)) return false;
  mesh.geometry().updateNormals();
  return true;
}

// A node's tracks as keys in engine axes, keys past the animation length dropped.
// Positions and scales go through the conversion. Each rotation key is an angle about an axis relative to the key before it:
// the key is the running product of every rotation so far, normalised, the angle
// negated when the matrix mirrors and the axis carried through it; a key whose axis is
// (nearly) zero repeats the running rotation.
e3d::KeysRef keys(const Build& b, const tds::Node& n) {
  if (n.position.empty() && n.rotation.empty() && n.scale.empty()) return nullptr;
  const Conversion& k = b.conversion;
  auto keys = std::make_shared<e3d::AnimationKeys>();
  for (const tds::Key& key : n.position)
    if (key.frame <= b.length) keys->position[key.frame] = k.point(vec(key.value));
  for (const tds::Key& key : n.scale)
    if (key.frame <= b.length) keys->scale[key.frame] = k.scale(vec(key.value));
  e3d::Quat running;
  for (const tds::Key& key : n.rotation) {
    float angle = key.value[0];
    e3d::Vector axis = vec(key.value + 1);
    if (axis.length() > 1e-6f && std::isfinite(angle)) {
      if (k.flip) angle = -angle;
      if (k.active) axis = k.k.m * axis;
      const float l = axis.length();
      if (l > 0 && std::isfinite(l)) {
        // The key turns the object in its own axes as the keys before left it (the
        // matrix R·r): the engine's quaternions compose their matrices in the reverse
        // order of their product, so the new turn multiplies from the left.
        const e3d::Quat next = e3d::Quat(std::cos(angle / 2), axis / l * std::sin(angle / 2)) * running;
        if (next.length() > 0 && std::isfinite(next.length())) running = next.normalized();
      }
    }
    if (key.frame <= b.length) keys->rotation[key.frame] = running;
  }
  return keys;
}

// The node's place in the hierarchy: under its parent node (a node naming a parent not
// read before it is dropped) or the root; a dummy node is a new, empty mesh, any other
// takes the object of its name, once. Unless the load is static it takes its keys.
void node(Build& b, const tds::Node& n, e3d::Entity* root, std::map<int, e3d::Entity*>& nodes) {
  e3d::Entity* parent = root;
  if (n.parent != 0xFFFF) {
    const auto found = nodes.find(n.parent);
    if (found == nodes.end()) return;
    parent = found->second;
  }
  e3d::Entity* e;
  if (n.name == "$$$DUMMY") {
    e = new e3d::Mesh(b.world);
    e->setName(n.instance);
    e->setParent(parent);
  } else {
    const auto found = b.objects.find(n.name);
    if (found == b.objects.end()) return;
    e3d::Mesh* mesh = found->second;
    b.objects.erase(found);
    const e3d::Vector pivot = b.conversion.point(vec(n.pivot));
    if (pivot.x != 0 || pivot.y != 0 || pivot.z != 0) mesh->geometry().transform(e3d::Transform(e3d::Matrix(), -pivot));
    mesh->setParent(parent);
    e = mesh;
  }
  if (!b.isStatic) e->asObject()->setKeys(keys(b, n));
  if (n.id >= 0) nodes[n.id] = e;
}

}  // namespace

e3d::Entity* load3ds(e3d::World& world, const std::string& file, const std::string& folder, const e3d::Matrix& m,
                     LoadMode mode) {
  std::vector<uint8_t> bytes;
  if (!qd::readWholeFile(qd::resolvePath(file), bytes, kMaxFileSize)) return nullptr;
  const std::optional<tds::File> f = tds::read(bytes.data(), bytes.size());
  if (!f) return nullptr;
  const Conversion conversion(m);
  Build b{world, conversion, mode == LoadMode::Sequence, mode == LoadMode::Static, f->animationLength,
          {e3d::Brush()}, {}, {}};
  if (!b.animationOnly)
    for (const tds::Material& material : f->materials) {
      b.brushes.push_back(brush(b, material, folder));
      if (!material.name.empty()) b.materials[material.name] = int(b.brushes.size() - 1);
    }
  auto root = std::make_unique<e3d::Mesh>(world);
  for (const tds::Object& o : f->objects) {
    auto* mesh = new e3d::Mesh(world);
    mesh->setName(o.name);
    mesh->setParent(root.get());
    b.objects[o.name] = mesh;
    if (!object(b, o, *mesh)) return nullptr;
  }
  std::map<int, e3d::Entity*> nodes;
  for (const tds::Node& n : f->nodes) node(b, n, root.get(), nodes);
  if (f->keyframer && !b.isStatic) {
    giveLoadedAnimator(*root, e3d::Animator::hierarchy(*root), b.length);
  }
  return root.release();
}

}  // namespace loaders
