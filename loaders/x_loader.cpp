// Builds a parsed .x file into entities: frames become meshes with their transforms,
// meshes their surfaces (one per material used), materials brushes. Animation sets and
// skin weights are parsed with the rest of the file but not applied: there is no
// animator to give them to yet.
#include "x_loader.h"

#include <cmath>
#include <map>
#include <memory>

#include "conversion.h"
#include "engine3d/mesh.h"
#include "engine3d/world.h"
#include "mesh_builder.h"
#include "os/files.h"
#include "os/path_resolve.h"
#include "x_model.h"

namespace loaders {
namespace {

constexpr size_t kMaxFileSize = size_t(256) << 20;

struct Bad {};

struct Build {
  e3d::World& world;
  const Conversion& conversion;
  const std::string& folder;
  bool ignoreMeshes;
  std::map<std::string, const xfile::Object*> materials;  // top-level named materials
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
  if (!buildSurfaces(into.geometry(), vertices, triangles, brushes)) throw Bad{};
  if (!normals) into.geometry().updateNormals();
}

e3d::Mesh* frame(Build& b, const xfile::Object& o, e3d::Entity* parent) {
  auto* e = new e3d::Mesh(b.world);
  e->setName(o.name);
  e->setParent(parent);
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

}  // namespace

e3d::Entity* loadX(e3d::World& world, const std::string& file, const std::string& folder, const e3d::Matrix& m,
                   LoadMode mode) {
  std::vector<uint8_t> bytes;
  if (!qd::readWholeFile(qd::resolvePath(file), bytes, kMaxFileSize)) return nullptr;
  const std::optional<std::vector<xfile::Object>> objects = xfile::parse(bytes.data(), bytes.size());
  if (!objects) return nullptr;
  const Conversion conversion(m);
  Build b{world, conversion, folder, mode == LoadMode::Sequence, {}};
  for (const xfile::Object& o : *objects)
    if (o.type == "Material" && !o.name.empty()) b.materials.emplace(o.name, &o);
  auto root = std::make_unique<e3d::Mesh>(world);
  try {
    for (const xfile::Object& o : *objects) {
      if (o.type == "Mesh" && !b.ignoreMeshes) mesh(b, o, *root);
      if (o.type == "Frame") frame(b, o, root.get());
    }
  } catch (const Bad&) {
    return nullptr;
  }
  return root.release();
}

}  // namespace loaders
