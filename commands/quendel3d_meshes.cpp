// Meshes: creating them (empty, the primitives, copies), transforming, fitting,
// flipping, painting and merging their geometry, normals, bounds and surfaces.
#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

using e3d::Mesh;
using e3d::Vector;

// Shared by every mesh-creating command. world() runs before parentArg, so a missing 3D mode is
// reported first. A null build leaves the geometry empty, and segments and solid are simply passed
// on to build.
int newMesh(int parent, void (*build)(e3d::MeshGeometry&, int, bool), int segments, bool solid) {
  e3d::World& w = world();
  e3d::Entity* p = parentArg(parent);
  auto* mesh = new Mesh(w);
  if (build) build(mesh->geometry(), segments, solid);
  return registerEntity(mesh, p);
}

// The accepted range runs from least up to 100: spheres take 2..100, and cylinders and cones take
// 3..100.
void segmentsIn(int segments, int least) {
  if (segments < least || segments > 100) raiseRuntimeError("Illegal number of segments");
}

int CreateMesh(int parent) { return newMesh(parent, nullptr, 0, false); }
int CreateCube(int parent) {
  // A captureless lambda converts to newMesh's function pointer type; it adapts buildCube, which
  // ignores segments and solid.
  return newMesh(parent, [](e3d::MeshGeometry& g, int, bool) { e3d::buildCube(g); }, 0, false);
}
int CreateSphere(int segments, int parent) {
  // Called only for its check, so "3D Graphics mode not set" comes before a segment-count error.
  world();
  segmentsIn(segments, 2);
  return newMesh(parent, [](e3d::MeshGeometry& g, int s, bool) { e3d::buildSphere(g, s); }, segments, false);
}
int CreateCylinder(int segments, int solid, int parent) {
  world();
  segmentsIn(segments, 3);
  return newMesh(parent, e3d::buildCylinder, segments, solid != 0);
}
int CreateCone(int segments, int solid, int parent) {
  world();
  segmentsIn(segments, 3);
  return newMesh(parent, e3d::buildCone, segments, solid != 0);
}

// The source is checked before the world. The copy is a fresh mesh whose geometry is filled by
// adding the source's geometry to it.
int CopyMesh(int mesh, int parent) {
  Mesh* source = meshArg(mesh);
  e3d::World& w = world();
  e3d::Entity* p = parentArg(parent);
  auto* copy = new Mesh(w);
  copy->geometry().add(source->geometry());
  return registerEntity(copy, p);
}

void ScaleMesh(int mesh, float x, float y, float z) {
  // Uses a diagonal matrix with zero translation, and changes the vertex data itself.
  meshArg(mesh)->geometry().transform({e3d::Matrix({x, 0, 0}, {0, y, 0}, {0, 0, z}), Vector()});
}

void RotateMesh(int mesh, float pitch, float yaw, float roll) {
  // Converts the degrees to radians, then turns the quaternion into a matrix; there is no
  // translation.
  e3d::Quat q = e3d::rotationQuat(pitch * e3d::kDegToRad, yaw * e3d::kDegToRad, roll * e3d::kDegToRad);
  meshArg(mesh)->geometry().transform({e3d::rotationMatrix(q), Vector()});
}

void PositionMesh(int mesh, float x, float y, float z) {
  meshArg(mesh)->geometry().transform({e3d::Matrix(), Vector(x, y, z)});
}

void FitMesh(int mesh, float x, float y, float z, float width, float height, float depth, int uniform) {
  e3d::MeshGeometry& g = meshArg(mesh)->geometry();
  const e3d::Box& box = g.box();
  // A mesh whose bounding box is empty is left unchanged.
  if (box.empty()) return;
  g.transform(e3d::fitTransform(box, {x, y, z}, {width, height, depth}, uniform != 0));
}

void FlipMesh(int mesh) { meshArg(mesh)->geometry().flip(); }
void UpdateNormals(int mesh) { meshArg(mesh)->geometry().updateNormals(); }

void PaintMesh(int mesh, int brush) {
  e3d::MeshGeometry& g = meshArg(mesh)->geometry();
  g.paint(brushArg(brush));
}

void AddMesh(int source, int dest) {
  Mesh* from = meshArg(source);
  Mesh* to = meshArg(dest);
  // Rejects only the case where the same mesh is both source and destination; the source keeps its
  // geometry.
  if (from == to) raiseRuntimeError("A mesh cannot be added to itself");
  to->geometry().add(from->geometry());
}

// Vertex colour plus the light's: everywhere (range 0), or by distance and facing.
void LightMesh(int mesh, float r, float g, float b, float range, float x, float y, float z) {
  // The light's colour is turned into 0..1 components, so it can be added to vertex colours that
  // have been unpacked to the same range.
  const Vector light{colorComponent(r), colorComponent(g), colorComponent(b)};
  const Vector at{x, y, z};
  for (const auto& s : meshArg(mesh)->geometry().surfaces()) {
    for (int i = 0; i < s->countVertices(); ++i) {
      const uint32_t argb = s->color(i);
      // Unpacks red, green and blue from the ARGB word; the alpha is not read.
      Vector c{float(argb >> 16 & 255) / 255, float(argb >> 8 & 255) / 255, float(argb & 255) / 255};
      if (range == 0) {
        c += light;
      } else {
        const Vector d = at - s->coords(i);
        // w is the distance along the unit normal toward the light, so w / l is the cosine of the
        // angle. With range 10 and the light 5 units straight along the normal, w = 5 and l = 5,
        // so the light is added scaled by 2. Vertices facing away (w ≤ 0) are not lit.
        const float w = s->normal(i).normalized().dot(d), l = d.length();
        if (w > 0) c += light * (range / l) * (w / l);
      }
      // Values above 1 saturate: for example, 1.2 gives floor(306) = 306, which is clamped to 255.
      auto byte = [](float v) { return uint32_t(std::clamp(std::floor(v * 255), 0.0f, 255.0f)); };
      // The alpha is always written back as 255.
      s->setColor(i, 0xFF000000 | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z));
    }
  }
}

// Each result is the bounding box's extent along one axis.
float MeshWidth(int mesh) { return meshArg(mesh)->geometry().box().size().x; }
float MeshHeight(int mesh) { return meshArg(mesh)->geometry().box().size().y; }
float MeshDepth(int mesh) { return meshArg(mesh)->geometry().box().size().z; }

int CountSurfaces(int mesh) { return meshArg(mesh)->geometry().countSurfaces(); }

int GetSurface(int mesh, int index) {
  e3d::MeshGeometry& g = meshArg(mesh)->geometry();
  // Indices here are 1-based, so index 1 maps to surface(0).
  if (index < 1 || index > g.countSurfaces()) raiseRuntimeError("Surface Index out of range");
  return g.surface(index - 1)->handle();
}

int FindSurface(int mesh, int brush) {
  e3d::MeshGeometry& g = meshArg(mesh)->geometry();
  const e3d::Brush& b = brushArg(brush);
  // Returns the first surface whose brush compares equal to the given brush, or 0 if there is
  // none.
  for (const auto& s : g.surfaces())
    if (s->brush() == b) return s->handle();
  return 0;
}

int CreateSurface(int mesh, int brush) {
  e3d::MeshGeometry& g = meshArg(mesh)->geometry();
  // A brush of 0 gives the surface a default-constructed Brush instead of raising an error.
  return g.createSurface(brush ? brushArg(brush) : e3d::Brush())->handle();
}

const SymbolEntry kMeshSymbols[] = {
    {"%CreateMesh%parent=0", QD_COMMAND(CreateMesh)},
    {"%CreateCube%parent=0", QD_COMMAND(CreateCube)},
    {"%CreateSphere%segments=8%parent=0", QD_COMMAND(CreateSphere)},
    {"%CreateCylinder%segments=8%solid=1%parent=0", QD_COMMAND(CreateCylinder)},
    {"%CreateCone%segments=8%solid=1%parent=0", QD_COMMAND(CreateCone)},
    {"%CopyMesh%mesh%parent=0", QD_COMMAND(CopyMesh)},
    {"ScaleMesh%mesh#x_scale#y_scale#z_scale", QD_COMMAND(ScaleMesh)},
    {"RotateMesh%mesh#pitch#yaw#roll", QD_COMMAND(RotateMesh)},
    {"PositionMesh%mesh#x#y#z", QD_COMMAND(PositionMesh)},
    {"FitMesh%mesh#x#y#z#width#height#depth%uniform=0", QD_COMMAND(FitMesh)},
    {"FlipMesh%mesh", QD_COMMAND(FlipMesh)},
    {"PaintMesh%mesh%brush", QD_COMMAND(PaintMesh)},
    {"AddMesh%source_mesh%dest_mesh", QD_COMMAND(AddMesh)},
    {"UpdateNormals%mesh", QD_COMMAND(UpdateNormals)},
    {"LightMesh%mesh#red#green#blue#range=0#x=0#y=0#z=0", QD_COMMAND(LightMesh)},
    {"#MeshWidth%mesh", QD_COMMAND(MeshWidth)},
    {"#MeshHeight%mesh", QD_COMMAND(MeshHeight)},
    {"#MeshDepth%mesh", QD_COMMAND(MeshDepth)},
    {"%CountSurfaces%mesh", QD_COMMAND(CountSurfaces)},
    {"%GetSurface%mesh%surface_index", QD_COMMAND(GetSurface)},
    {"%FindSurface%mesh%brush", QD_COMMAND(FindSurface)},
    {"%CreateSurface%mesh%brush=0", QD_COMMAND(CreateSurface)},
};

}  // namespace

std::span<const SymbolEntry> meshSymbols() { return kMeshSymbols; }

}  // namespace qd::commands::quendel3d
