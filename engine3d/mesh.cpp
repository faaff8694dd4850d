/*
 * Keeps each surface's vertex and triangle lists together with a change counter and the lowest
 * vertex and triangle touched since the render pass last took them, and groups surfaces into a
 * geometry that caches its bounding box against the summed counters and surface count. Merging
 * geometries copies the source first, so a geometry can absorb itself. fitTransform builds the
 * scale-and-centre transform for fitting a box, and flattenTree walks an entity tree in post
 * order, copying each mesh's geometry into one new mesh placed relative to the root's parent.
 */
#include "mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/handles.h"
#include "skin.h"

namespace e3d {

namespace {

void put(float out[3], const Vector& v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
Vector get(const float in[3]) { return {in[0], in[1], in[2]}; }

// Positions that agree within 1e-6 on every axis are one key.
struct NearLess {
  // Axes are compared in x, y, z order; an axis decides only when it differs by more than
  // kEpsilon, so positions close on every axis share one map entry.
  bool operator()(const Vector& p, const Vector& q) const {
    if (std::fabs(p.x - q.x) > kEpsilon) return p.x < q.x;
    if (std::fabs(p.y - q.y) > kEpsilon) return p.y < q.y;
    if (std::fabs(p.z - q.z) > kEpsilon) return p.z < q.z;
    return false;
  }
};

}  // namespace

// The surface registers itself in the handle table for its whole lifetime; the destructor
// withdraws the same handle.
Surface::Surface(Brush brush) : handle_(qd::handles().add(qd::HandleKind::Surface, this)), brush_(std::move(brush)) {}

Surface::~Surface() { qd::handles().remove(handle_); }

void Surface::setBrush(const Brush& brush) {
  brush_ = brush;
  ++changes_;
}

// Only the lowest touched index is kept, and every change bumps changes_, which the box cache and
// updateNormals compare against.
void Surface::touchVertex(int index) {
  dirtyVertex_ = std::min(dirtyVertex_, index);
  ++changes_;
}

void Surface::touchTriangle(int index) {
  dirtyTriangle_ = std::min(dirtyTriangle_, index);
  ++changes_;
}

int Surface::addVertex(const Vector& p, float u, float v) {
  gxVertex vertex{};
  put(vertex.position, p);
  vertex.argb = 0xFFFFFFFF;
  // Both texture coordinate sets get the same (u, v); the value-initialised vertex leaves the
  // normal at zero.
  vertex.uv[0][0] = vertex.uv[1][0] = u;
  vertex.uv[0][1] = vertex.uv[1][1] = v;
  return addVertex(vertex);
}

int Surface::addVertex(const gxVertex& vertex) {
  if (countVertices() >= kMaxVertices) return -1;
  vertices_.push_back(vertex);
  touchVertex(countVertices() - 1);
  return countVertices() - 1;
}

int Surface::addTriangle(int v0, int v1, int v2) {
  // Indices are narrowed to 16 bits unchecked; kMaxVertices keeps valid ones in range.
  triangles_.push_back({{uint16_t(v0), uint16_t(v1), uint16_t(v2)}});
  touchTriangle(countTriangles() - 1);
  return countTriangles() - 1;
}

void Surface::clear(bool vertices, bool triangles) {
  // Touching index 0 marks the whole list dirty and counts as a change even when it was already
  // empty.
  if (vertices) vertices_.clear(), touchVertex(0);
  if (triangles) triangles_.clear(), touchTriangle(0);
}

void Surface::setCoords(int index, const Vector& p) {
  put(vertices_[size_t(index)].position, p);
  touchVertex(index);
}

void Surface::setNormal(int index, const Vector& n) {
  put(vertices_[size_t(index)].normal, n);
  touchVertex(index);
}

void Surface::setColor(int index, uint32_t argb) {
  vertices_[size_t(index)].argb = argb;
  touchVertex(index);
}

void Surface::setTexCoords(int index, float u, float v, int set) {
  vertices_[size_t(index)].uv[set][0] = u;
  vertices_[size_t(index)].uv[set][1] = v;
  touchVertex(index);
}

Vector Surface::coords(int index) const { return get(vertices_[size_t(index)].position); }
Vector Surface::normal(int index) const { return get(vertices_[size_t(index)].normal); }

void Surface::transform(const Transform& t) {
  // Normals go through the cofactor matrix so they stay perpendicular under non-uniform scale;
  // their length is left as the transform makes it.
  const Matrix normals = t.m.cofactor();
  for (gxVertex& v : vertices_) {
    put(v.position, t * get(v.position));
    put(v.normal, normals * get(v.normal));
  }
  if (!vertices_.empty()) touchVertex(0);
}

void Surface::flip() {
  for (gxVertex& v : vertices_) put(v.normal, -get(v.normal));
  // Swapping corners 0 and 2 reverses each triangle's winding to match the negated normals.
  for (Triangle& t : triangles_) std::swap(t.v[0], t.v[2]);
  if (!vertices_.empty()) touchVertex(0);
  if (!triangles_.empty()) touchTriangle(0);
}

void Surface::updateNormals() {
  // normalsAt_ starts at ~0u, so the first call always computes.
  if (normalsAt_ == changes_) return;
  std::map<Vector, Vector, NearLess> sums;
  // Every position gets an entry up front, so a vertex on no triangle reads a zero sum.
  for (const gxVertex& v : vertices_) sums.try_emplace(get(v.position));
  for (const Triangle& t : triangles_) {
    if (!validVertex(t.v[0]) || !validVertex(t.v[1]) || !validVertex(t.v[2])) continue;
    const Vector a = coords(t.v[0]), b = coords(t.v[1]), c = coords(t.v[2]);
    Vector n = (b - a).cross(c - a);
    const float length = n.length();
    // Degenerate or NaN triangles are skipped; the comparison is written negated so NaN fails it.
    if (!(length > kEpsilon)) continue;
    n = n / length;
    // Each unit face normal is added at its corners' positions, so coincident vertices across
    // seams end up with the same normal.
    for (int corner : t.v) sums[coords(corner)] += n;
  }
  for (gxVertex& v : vertices_) {
    const Vector sum = sums[get(v.position)];
    const float length = sum.length();
    put(v.normal, length > 0 ? sum / length : Vector());
  }
  if (!vertices_.empty()) touchVertex(0);
  // Set after touchVertex has counted the normal writes, so these writes alone do not force
  // another recomputation.
  normalsAt_ = changes_;
}

Surface::Dirty Surface::takeDirty() {
  Dirty d{dirtyVertex_, dirtyTriangle_};
  // Resetting to the counts means nothing is dirty until the next touch lowers them.
  dirtyVertex_ = countVertices();
  dirtyTriangle_ = countTriangles();
  return d;
}

Surface* MeshGeometry::createSurface(const Brush& brush) {
  surfaces_.push_back(std::make_unique<Surface>(brush));
  return surfaces_.back().get();
}

uint32_t MeshGeometry::changeSum() const {
  uint32_t sum = 0;
  for (const auto& s : surfaces_) sum += s->changes();
  return sum;
}

const Box& MeshGeometry::box() const {
  const uint32_t at = changeSum();
  // The surface count is also compared because createSurface adds a surface without bumping any
  // change counter.
  if (at != boxAt_ || surfaces_.size() != boxSurfaces_) {
    box_ = Box();
    for (const auto& s : surfaces_)
      for (const gxVertex& v : s->vertices()) box_.add(get(v.position));
    boxAt_ = at, boxSurfaces_ = surfaces_.size();
  }
  return box_;
}

void MeshGeometry::transform(const Transform& t) {
  for (const auto& s : surfaces_) s->transform(t);
}

void MeshGeometry::flip() {
  for (const auto& s : surfaces_) s->flip();
}

void MeshGeometry::updateNormals() {
  for (const auto& s : surfaces_) s->updateNormals();
}

void MeshGeometry::paint(const Brush& brush) {
  for (const auto& s : surfaces_) s->setBrush(brush);
}

void MeshGeometry::add(const MeshGeometry& source) {
  // The source may be this very geometry (a copy of the mesh shares it): its surfaces
  // are read from a snapshot.
  struct Part {
    Brush brush;
    std::vector<gxVertex> vertices;
    std::vector<Triangle> triangles;
  };
  std::vector<Part> parts;
  // Copies of brush, vertices and triangles, taken before any surface is added to this geometry.
  for (const auto& s : source.surfaces_) parts.push_back({s->brush(), s->vertices(), s->triangles()});
  for (const Part& part : parts) {
    Surface* dest = nullptr;
    for (const auto& s : surfaces_)
      if (s->brush() == part.brush && part.brush == s->brush() &&
          s->countVertices() + part.vertices.size() <= size_t(Surface::kMaxVertices)) {
        dest = s.get();
        break;
      }
    if (!dest) dest = createSurface(part.brush);
    const int base = dest->countVertices();
    // Indices shift by the destination's old vertex count: with 100 vertices already there, (0, 1,
    // 2) becomes (100, 101, 102).
    for (const Triangle& t : part.triangles) dest->addTriangle(t.v[0] + base, t.v[1] + base, t.v[2] + base);
    for (const gxVertex& v : part.vertices) dest->addVertex(v);
  }
}

Mesh::Mesh(World& world) : Model(world), geometry_(std::make_shared<MeshGeometry>()) {}
Mesh::Mesh(const Mesh& other) : Model(other), geometry_(other.geometry_) {}
Mesh::~Mesh() = default;

Transform fitTransform(const Box& box, Vector corner, Vector size, bool uniform) {
  Box target;
  target.add(corner);
  target.add(corner + size);
  const Vector want = target.max - target.min, have = box.size();
  // A flat axis (size 0) keeps scale 1: box size (2, 4, 0) into (10, 10, 10) gives (5, 2.5, 1).
  auto scale = [](float w, float h) { return h > 0 ? w / h : 1.0f; };
  Vector s{scale(want.x, have.x), scale(want.y, have.y), scale(want.z, have.z)};
  if (uniform) {
    // Uniform scaling takes the smallest scale over non-flat axes, 2.5 in that example; with every
    // axis flat it falls back to 1.
    float least = std::min({have.x > 0 ? s.x : kInfinity, have.y > 0 ? s.y : kInfinity, have.z > 0 ? s.z : kInfinity});
    if (least == kInfinity) least = 1;
    s = {least, least, least};
  }
  const Matrix m({s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z});
  // The translation puts the scaled box centre on the target's centre.
  return {m, target.centre() - m * box.centre()};
}

Mesh* flattenTree(Entity* root) {
  auto* flat = new Mesh(root->world());
  // Placing nodes in the root's parent's space keeps the result where the tree was; a root without
  // parent uses identity.
  const Transform space = root->parent() ? root->parent()->getWorldTransform().inverse() : Transform();
  // Post order: a node once all its children are done.
  std::vector<std::pair<Entity*, bool>> stack{{root, false}};
  while (!stack.empty()) {
    auto [node, childrenDone] = stack.back();
    stack.pop_back();
    if (!childrenDone) {
      stack.push_back({node, true});
      // Children are pushed last to first so the first child is popped, and finished, first.
      for (Entity* c = node->lastChild(); c; c = c->prevSibling()) stack.push_back({c, false});
      continue;
    }
    Model* model = node->asModel();
    Mesh* mesh = model ? model->asMesh() : nullptr;
    if (!mesh) continue;
    // A temporary copy is transformed, so the shared geometry of the source mesh is left
    // untouched.
    MeshGeometry placed;
    placed.add(mesh->geometry());
    placed.transform(space * node->getWorldTransform());
    flat->geometry().add(placed);
  }
  delete root;
  return flat;
}

}  // namespace e3d
