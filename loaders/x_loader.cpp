// Builds a parsed .x file into entities: frames become meshes with their transforms,
// meshes their surfaces (one per material used), materials brushes. Unless the load is
// static, animation sets become keys on the frames they name and the root an animator
// over the tree; a mesh with skin weights becomes skinned on the frames they name, with
// an animator of its own over itself and those bones.
#include "x_loader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "conversion.h"
#include "engine3d/animation.h"
#include "engine3d/mesh.h"
#include "engine3d/skin.h"
#include "engine3d/world.h"
#include "loaded_animator.h"
#include "mesh_builder.h"
#include "os/files.h"
#include "os/path_resolve.h"
#include "x_animation.h"
#include "x_model.h"

namespace loaders {
namespace {

constexpr size_t kMaxFileSize = size_t(256) << 20;

struct Bad {};

// A Mesh object with skin weights, built into an entity: its weights (bones named, not
// yet found) and where each of its vertices was copied.
struct SkinPart {
  size_t vertices = 0;
  std::vector<xfile::SkinWeights> weights;
  std::vector<BuilderCopy> copies;
};

struct Build {
  e3d::World& world;
  const Conversion& conversion;
  const std::string& folder;
  bool ignoreMeshes, isStatic;
  std::map<std::string, const xfile::Object*> materials;  // top-level named materials
  std::map<std::string, e3d::Mesh*> frames;               // the first frame of each name
  // The entities that hold skinned meshes, in the order they were met, with their parts.
  std::vector<std::pair<e3d::Mesh*, std::vector<SkinPart>>> skinned;
  int length = 0;  // the largest key time
};

// Numbers read in order from an object's data, each checked to be there.
class Numbers {
 public:
  explicit Numbers(const xfile::Object& o) : n_(o.numbers) {}
  double next() {
    if (at_ >= n_.size()) throw Bad{};
    return n_[at_++];
  }
  float f() { return float(next()); }
  // A count of records of `each` numbers that must all be there.
  size_t count(size_t each) {
    const double c = next();
    if (!(c >= 0) || c > double(n_.size() - at_) / double(each ? each : 1)) throw Bad{};
    return size_t(c);
  }
  e3d::Vector vec() {
    const float x = f(), y = f();
    return {x, y, f()};
  }

 private:
  const std::vector<double>& n_;
  size_t at_ = 0;
};

const xfile::Object* child(const xfile::Object& o, const char* type) {
  for (const xfile::Object& c : o.children)
    if (c.type == type) return &c;
  return nullptr;
}

e3d::Brush brush(Build& b, const xfile::Object& material) {
  Numbers n(material);
  e3d::Brush brush;
  const float r = n.f(), g = n.f(), bl = n.f();
  n.f();  // the face colour's alpha
  brush.setColor(r, g, bl);
  const float power = n.f();
  if (power != 0) brush.setShininess(power);
  if (const xfile::Object* t = child(material, "TextureFilename"); t && !t->strings.empty()) {
    brush.setTexture(0, b.world.textures().load(b.folder + t->strings[0], 0), 0);
    brush.setColor(1, 1, 1);
  }
  return brush;
}

void mesh(Build& b, const xfile::Object& o, e3d::Mesh& into) {
  const Conversion& k = b.conversion;
  Numbers n(o);
  const size_t count = n.count(3);
  std::vector<gxVertex> vertices;
  vertices.reserve(count);
  for (size_t i = 0; i < count; ++i) vertices.push_back(builderVertex(k.point(n.vec())));
  std::vector<BuilderTriangle> triangles;
  std::vector<size_t> faceOf;  // each triangle's face
  const size_t faces = n.count(1);
  for (size_t f = 0; f < faces; ++f) {
    const size_t corners = n.count(1);
    std::vector<int> v(corners);
    for (int& i : v) {
      const double d = n.next();
      if (!(d >= 0 && d < double(count))) throw Bad{};
      i = int(d);
    }
    for (size_t j = 1; j + 1 < corners; ++j) {
      triangles.push_back(k.flip ? BuilderTriangle{{v[0], v[j + 1], v[j]}, 0} : BuilderTriangle{{v[0], v[j], v[j + 1]}, 0});
      faceOf.push_back(f);
    }
  }
  std::vector<e3d::Brush> brushes{e3d::Brush()};
  bool normals = false;
  for (const xfile::Object& c : o.children) {
    Numbers d(c);
    if (c.type == "MeshMaterialList") {
      const size_t materials = d.count(0);
      const size_t indices = d.count(1);
      std::vector<int> faceMaterial(faces, 0);
      for (size_t i = 0; i < indices; ++i) {
        const double m = d.next();
        if (i < faces && m >= 0 && m < double(materials)) faceMaterial[i] = int(m) + 1;
      }
      // Inline materials and references to top-level ones, in file order.
      for (const xfile::Object& m : c.children) {
        if (m.type == "Material") brushes.push_back(brush(b, m));
        if (m.type.empty())
          if (const auto found = b.materials.find(m.name); found != b.materials.end())
            brushes.push_back(brush(b, *found->second));
      }
      for (size_t t = 0; t < triangles.size(); ++t)
        if (size_t(faceMaterial[faceOf[t]]) < brushes.size()) triangles[t].brush = faceMaterial[faceOf[t]];
    } else if (c.type == "MeshTextureCoords") {
      if (d.count(2) != count) continue;
      for (gxVertex& v : vertices) {
        const float u = d.f(), w = d.f();
        v.uv[0][0] = v.uv[1][0] = u, v.uv[0][1] = v.uv[1][1] = w;
      }
    } else if (c.type == "MeshVertexColors") {
      const size_t entries = d.count(5);
      if (entries != count || entries == 0) continue;
      for (size_t i = 0; i < entries; ++i) {
        const double index = d.next();
        const float r = d.f(), g = d.f(), bl = d.f();
        d.f();
        if (!(index >= 0 && index < double(count))) continue;
        auto byte = [](float x) { return uint32_t(x > 0 ? (x < 1 ? x * 255 : 255) : 0); };
        vertices[size_t(index)].argb = 0xFF000000 | byte(r) << 16 | byte(g) << 8 | byte(bl);
      }
    } else if (c.type == "MeshNormals") {
      if (d.count(3) != count) continue;
      const e3d::Matrix normalMatrix = k.k.m.cofactor();
      for (gxVertex& v : vertices) {
        e3d::Vector nv = d.vec();
        if (k.active) nv = normalMatrix * nv;
        const float l = nv.length();
        if (l > 0) nv = nv / l;
        v.normal[0] = nv.x, v.normal[1] = nv.y, v.normal[2] = nv.z;
      }
      normals = true;
    }
  }
  // Skin weights are kept for when every frame they may name has been built.
  const bool skinned = !b.isStatic && xfile::hasSkinWeights(o);
  SkinPart part;
  if (!buildSurfaces(into.geometry(), vertices, triangles, brushes, skinned ? &part.copies : nullptr)) throw Bad{};
  if (!normals) into.geometry().updateNormals();
  if (!skinned) return;
  part.vertices = count;
  part.weights = xfile::skinWeights(o, count);
  auto found = std::find_if(b.skinned.begin(), b.skinned.end(), [&](const auto& s) { return s.first == &into; });
  if (found == b.skinned.end()) found = b.skinned.insert(found, {&into, {}});
  found->second.push_back(std::move(part));
}

e3d::Mesh* frame(Build& b, const xfile::Object& o, e3d::Entity* parent) {
  auto* e = new e3d::Mesh(b.world);
  e->setName(o.name);
  e->setParent(parent);
  if (!o.name.empty()) b.frames.emplace(o.name, e);
  for (const xfile::Object& c : o.children) {
    if (c.type == "FrameTransformMatrix") {
      Numbers n(c);
      float m[16];
      for (float& x : m) x = n.f();
      const e3d::Transform t(e3d::Matrix({m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}), {m[12], m[13], m[14]});
      e->setLocalTransform(b.conversion.transform(t));
    } else if (c.type == "Frame") {
      frame(b, c, e);
    } else if (c.type == "Mesh" && !b.ignoreMeshes) {
      mesh(b, c, *e);
    }
  }
  return e;
}

e3d::Transform matrixTransform(const float* m) {
  return e3d::Transform(e3d::Matrix({m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}), {m[12], m[13], m[14]});
}

bool finite(const e3d::Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A rotation key (w, x, y, z) in engine axes: normalised; under a conversion, its
// half-angle (negated when the matrix mirrors) about its axis carried through the
// matrix, or none when it is (nearly) none.
e3d::Quat rotationKey(const Conversion& k, const float* v) {
  e3d::Quat q(v[0], v[1], v[2], v[3]);
  const float l = q.length();
  if (!(l > 0)) return e3d::Quat();
  q = q.normalized();
  if (!k.active) return q;
  if (std::fabs(q.w) >= 0.999999f) return e3d::Quat();
  float half = std::acos(q.w);
  if (k.flip) half = -half;
  e3d::Vector axis = k.k.m * e3d::Vector(q.x, q.y, q.z);
  const float a = axis.length();
  if (!(a > 0)) return e3d::Quat();
  return e3d::Quat(std::cos(half), axis / a * std::sin(half));
}

// Every Animation that names a known frame gives it keys (several naming one frame add
// to the same keys); a matrix key becomes a position, a scale and a rotation key, taken
// apart as a FrameTransformMatrix is. The animation length is the largest time of a key
// so given.
void animations(Build& b, const std::vector<xfile::Object>& top) {
  std::map<e3d::Mesh*, e3d::KeysRef> keys;
  const Conversion& k = b.conversion;
  for (const xfile::Animation& a : xfile::animations(top)) {
    const auto frame = b.frames.find(a.target);
    if (a.target.empty() || frame == b.frames.end()) continue;
    e3d::KeysRef& into = keys[frame->second];
    if (!into) into = std::make_shared<e3d::AnimationKeys>();
    for (const xfile::Key& key : a.rotation) into->rotation[key.time] = rotationKey(k, key.value);
    for (const xfile::Key& key : a.scale) into->scale[key.time] = k.scale({key.value[0], key.value[1], key.value[2]});
    for (const xfile::Key& key : a.position) into->position[key.time] = k.point({key.value[0], key.value[1], key.value[2]});
    for (const xfile::Key& key : a.matrix) {
      const e3d::Transform t = k.transform(matrixTransform(key.value));
      const e3d::Vector scale(t.m.i.length(), t.m.j.length(), t.m.k.length());
      if (!(scale.x > 1e-12f && scale.y > 1e-12f && scale.z > 1e-12f) || !finite(scale) || !finite(t.v)) continue;
      into->position[key.time] = t.v;
      into->scale[key.time] = scale;
      into->rotation[key.time] = e3d::matrixQuat(t.m);
    }
    for (const auto* list : {&a.rotation, &a.scale, &a.position, &a.matrix})
      for (const xfile::Key& key : *list) b.length = std::max(b.length, int(key.time));
  }
  for (auto& [frame, frameKeys] : keys) frame->setKeys(std::move(frameKeys));
}

// A bone's bind transform: from the mesh's space into the bone's, as the file's offset
// matrix gives it (under a conversion K·M·K⁻¹), so that the mesh deforms as the file's
// skinning means: each vertex through the offset and the bone's transform, the skinned
// mesh's own frame left out. An offset that cannot be inverted falls back to where the bone
// and the mesh stand as loaded.
e3d::Transform bindOf(const Build& b, const float* offset, const e3d::Mesh& mesh, const e3d::Entity& bone) {
  const e3d::Transform t = b.conversion.transform(matrixTransform(offset));
  const float d = t.m.determinant();
  if (std::isfinite(d) && std::fabs(d) > 1e-12f && finite(t.v)) return t;
  return bone.getWorldTransform().inverse() * mesh.getWorldTransform();
}

// Each entity holding skinned meshes: its bones are the frames its weights name, found
// now that every frame stands (weights naming no frame are skipped; past kMaxBones
// bones further ones are); each copied vertex takes its source vertex's four strongest
// bones, renormalised. The entity gets the binding and an animator over itself and its
// bones with the one sequence.
void skins(Build& b) {
  for (auto& [mesh, parts] : b.skinned) {
    std::vector<e3d::Object*> list{mesh};
    std::vector<std::pair<const xfile::SkinWeights*, uint8_t>> entries;  // by bone and offset
    auto binding = std::make_shared<e3d::SkinBinding>();
    binding->bind.assign(1, e3d::Transform());
    e3d::MeshGeometry& g = mesh->geometry();
    binding->vertices.resize(size_t(g.countSurfaces()));
    for (const SkinPart& part : parts) {
      std::vector<e3d::VertexBones> bones(part.vertices);
      for (const xfile::SkinWeights& w : part.weights) {
        const auto frame = b.frames.find(w.frame);
        if (frame == b.frames.end()) continue;
        auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
          return e.first->frame == w.frame && std::memcmp(e.first->offset, w.offset, sizeof w.offset) == 0;
        });
        if (entry == entries.end()) {
          if (list.size() > size_t(e3d::kMaxBones)) continue;
          entry = entries.insert(entry, {&w, uint8_t(list.size())});
          list.push_back(frame->second);
          binding->bind.push_back(bindOf(b, w.offset, *mesh, *frame->second));
        }
        for (size_t i = 0; i < w.vertices.size(); ++i) bones[w.vertices[i]].add(entry->second, w.weights[i]);
      }
      for (e3d::VertexBones& v : bones) v.normalize();
      for (const BuilderCopy& c : part.copies) {
        auto& surface = binding->vertices[size_t(c.surface)];
        if (surface.size() <= size_t(c.vertex)) surface.resize(size_t(c.vertex) + 1);
        surface[size_t(c.vertex)] = bones[size_t(c.source)];
      }
    }
    if (list.size() == 1) continue;
    g.setSkin(std::move(binding));
    giveLoadedAnimator(*mesh, list, b.length);
  }
}

}  // namespace

e3d::Entity* loadX(e3d::World& world, const std::string& file, const std::string& folder, const e3d::Matrix& m,
                   LoadMode mode) {
  std::vector<uint8_t> bytes;
  if (!qd::readWholeFile(qd::resolvePath(file), bytes, kMaxFileSize)) return nullptr;
  const std::optional<std::vector<xfile::Object>> objects = xfile::parse(bytes.data(), bytes.size());
  if (!objects) return nullptr;
  const Conversion conversion(m);
  Build b{world, conversion, folder, mode == LoadMode::Sequence, mode == LoadMode::Static, {}, {}, {}, 0};
  for (const xfile::Object& o : *objects)
    if (o.type == "Material" && !o.name.empty()) b.materials.emplace(o.name, &o);
  auto root = std::make_unique<e3d::Mesh>(world);
  try {
    // A skinned top-level mesh cannot be the root, whose animator is over the whole tree:
    // it becomes a child of the root of its own, after the frames (so that the frames keep
    // their places in the animator's list, as in a load that reads no meshes).
    std::vector<const xfile::Object*> skinnedTop;
    for (const xfile::Object& o : *objects) {
      if (o.type == "Mesh" && !b.ignoreMeshes) {
        if (!b.isStatic && xfile::hasSkinWeights(o))
          skinnedTop.push_back(&o);
        else
          mesh(b, o, *root);
      }
      if (o.type == "Frame") frame(b, o, root.get());
    }
    for (const xfile::Object* o : skinnedTop) {
      auto* e = new e3d::Mesh(world);
      e->setName(o->name);
      e->setParent(root.get());
      mesh(b, *o, *e);
    }
  } catch (const Bad&) {
    return nullptr;
  }
  if (b.isStatic) return root.release();
  // Animation sets may come before the frames they name: they are read once all stand.
  animations(b, *objects);
  skins(b);
  giveLoadedAnimator(*root, e3d::Animator::hierarchy(*root), b.length);
  return root.release();
}

}  // namespace loaders
