// A terrain's settings, its surface queries and its place in the render pass: the
// triangles of this frame's level of detail go to the device as one mesh.
#include "terrain.h"

#include <algorithm>
#include <cmath>

#include "gx/gxmesh.h"
#include "gx/gxscene.h"
#include "world.h"

namespace e3d {

Terrain::~Terrain() {
  if (mesh_ && world().scene()) world().scene()->freeMesh(mesh_);
}

void Terrain::setDetail(int detail, bool morph) {
  morph_ = morph;
  if (detail == detail_) return;
  detail_ = detail;
  capacity_ = std::clamp(detail + 32, 32, kMaxVertices);
  if (mesh_ && world().scene()) world().scene()->freeMesh(mesh_);
  mesh_ = nullptr;
}

// Bilinear between the four grid heights around the point, not per triangle.
Vector Terrain::surfacePoint(const Vector& point) const {
  const Transform& t = getWorldTransform();
  Vector local = t.inverse() * point;
  const float x0 = std::floor(local.x), z0 = std::floor(local.z);
  const float fx = local.x - x0, fz = local.z - z0;
  // Points beyond any grid read height 0 as the grid's outside does.
  auto h = [this](float x, float z) {
    return std::fabs(x) < 1e9f && std::fabs(z) < 1e9f ? grid_->height(int(x), int(z)) : 0.0f;
  };
  const float h00 = h(x0, z0), h10 = h(x0 + 1, z0), h01 = h(x0, z0 + 1), h11 = h(x0 + 1, z0 + 1);
  const float near = h00 + (h10 - h00) * fx, far = h01 + (h11 - h01) * fx;
  local.y = near + (far - near) * fz;
  return t * local;
}

bool Terrain::localBox(Vector& min, Vector& max) const {
  const float n = float(grid_->size());
  min = Vector(0, 0, 0), max = Vector(n, 1, n);
  return true;
}

namespace {

// The normalised sum of the four faces around a grid point, made with its neighbours
// towards -z, +x, +z and -x.
Vector shadedNormal(const TerrainGrid& g, int x, int z) {
  const float h = g.height(x, z);
  const Vector around[4] = {{0, g.height(x, z - 1) - h, -1},
                            {1, g.height(x + 1, z) - h, 0},
                            {0, g.height(x, z + 1) - h, 1},
                            {-1, g.height(x - 1, z) - h, 0}};
  Vector sum;
  for (int i = 0; i < 4; ++i) sum += around[(i + 1) % 4].cross(around[i]);
  return sum.normalized();
}

}  // namespace

void Terrain::render(const RenderView& view, RenderQueue& queue) {
  gxScene* scene = world().scene();
  if (!scene) return;
  const Transform inverse = renderTransform().inverse();
  build(inverse * view.eye, view.frustum.transformed(inverse), out_);
  const int vertices = int(out_.vertices.size()), triangles = int(out_.indices.size() / 3);
  if (mesh_ && (vertices > mesh_->maxVertices() || triangles > mesh_->maxTriangles())) {
    scene->freeMesh(mesh_);
    mesh_ = nullptr;
    capacity_ = std::max(vertices, triangles) + 32;
  }
  if (!mesh_) mesh_ = scene->createMesh(capacity_, capacity_, 0);
  if (!mesh_) return;
  mesh_->lock(true);
  const float n = float(grid_->size());
  for (int i = 0; i < vertices; ++i) {
    const Output::Vertex& v = out_.vertices[size_t(i)];
    const Vector normal = shading_ ? shadedNormal(*grid_, v.x, v.z) : Vector(0, 1, 0);
    const float u = float(v.x), w = n - float(v.z);
    mesh_->setVertex(i, {{v.p.x, v.p.y, v.p.z}, {normal.x, normal.y, normal.z}, 0xFFFFFFFF, {{u, w}, {u, w}}});
  }
  for (int i = 0; i < triangles; ++i) {
    const uint16_t* t = &out_.indices[3 * size_t(i)];
    mesh_->setTriangle(i, t[0], t[1], t[2]);
  }
  mesh_->unlock();
  World::TerrainPeaks& peaks = world().terrainPeaks();
  peaks.vertices = std::max(peaks.vertices, vertices), peaks.triangles = std::max(peaks.triangles, triangles);
  state_ = brush().renderState();
  state_.alpha = brush().alpha() * view.alpha;
  if (state_.alpha < 1 && state_.blend == kBlendOpaque) state_.blend = kBlendAlpha;
  if (triangles) queue.add({mesh_, 0, vertices, 0, triangles, &state_});
  clearBrushChanged();
}

}  // namespace e3d
