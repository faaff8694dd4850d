// Planes in the render pass: the far rectangle of the camera's volume, carried into the
// plane's space, is cut into a grid; each cell's corners below the plane are carried
// onto it along the ray from the camera, and its edges crossing the plane are cut there.
#include "plane.h"

#include "gx/gxmesh.h"
#include "gx/gxscene.h"
#include "world.h"

namespace e3d {

// The device mesh can only be freed while the world still has a scene.
Plane::~Plane() {
  if (mesh_ && world().scene()) world().scene()->freeMesh(mesh_);
}

void Plane::build(const Frustum& f, std::vector<Vector>& points, std::vector<int>& fans) const {
  points.clear(), fans.clear();
  const Vector apex = f.points[8];
  // Points 4 to 7 are taken as the far rectangle and point 8 as the camera; a camera not above the
  // plane yields nothing.
  if (!(apex.y > 0)) return;
  const int n = segments_;
  const Vector f0 = f.points[4], f1 = f.points[5], f2 = f.points[6], f3 = f.points[7];
  // Bilinear point on the far rectangle: j steps along one pair of edges, k across between them.
  auto grid = [&](int j, int k) {
    const float u = float(j) / float(n);
    const Vector a = f0 + (f1 - f0) * u, b = f3 + (f2 - f3) * u;
    return a + (b - a) * (float(k) / float(n));
  };
  // Only called across an edge with one end above and one at or below, so the denominator is
  // nonzero.
  auto crossing = [](const Vector& p, const Vector& q) { return p + (q - p) * (p.y / (p.y - q.y)); };
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k) {
      const Vector c[4] = {grid(j, k), grid(j + 1, k), grid(j + 1, k + 1), grid(j, k + 1)};
      const size_t start = points.size();
      for (int i = 0; i < 4; ++i) {
        const Vector &p = c[(i + 3) % 4], &q = c[i];
        // Each edge ends at q: an edge rising from below emits its crossing; a corner at or below
        // emits the crossing if its edge came from above, then its projection onto the plane along
        // the ray from the camera.
        if (q.y > 0) {
          if (!(p.y > 0)) points.push_back(crossing(p, q));
          continue;
        }
        if (p.y > 0) points.push_back(crossing(p, q));
        points.push_back(apex + (q - apex) * (apex.y / (apex.y - q.y)));
      }
      const int count = int(points.size() - start);
      // Clipping a quad leaves up to 5 points; a cell wholly above the plane leaves none and is
      // dropped.
      if (count >= 3 && count <= 5)
        fans.push_back(count);
      else
        points.resize(start);
    }
}

void Plane::render(const RenderView& view, RenderQueue& queue) {
  gxScene* scene = world().scene();
  if (!scene) return;
  build(view.frustum.transformed(renderTransform().inverse()), points_, fans_);
  if (points_.size() <= 2) return;
  if (!mesh_) {
    // Sized for the largest polygon per cell: 5 vertices and 3 triangles.
    mesh_ = scene->createMesh(5 * segments_ * segments_, 3 * segments_ * segments_, 0);
    if (!mesh_) return;
  }
  mesh_->lock(true);
  int vertex = 0, triangle = 0;
  for (int count : fans_) {
    for (int i = 0; i < count; ++i) {
      const Vector& p = points_[size_t(vertex + i)];
      // The normal points up the plane's y axis, and both texture sets use the plane's x and z.
      const gxVertex v{{p.x, p.y, p.z}, {0, 1, 0}, 0xFFFFFFFF, {{p.x, p.z}, {p.x, p.z}}};
      mesh_->setVertex(vertex + i, v);
    }
    // Each polygon is convex, so a fan from its first point covers it.
    for (int i = 1; i + 1 < count; ++i) mesh_->setTriangle(triangle++, vertex, vertex + i, vertex + i + 1);
    vertex += count;
  }
  mesh_->unlock();
  state_ = brush().renderState();
  state_.alpha = brush().alpha() * view.alpha;
  if (state_.alpha < 1 && state_.blend == kBlendOpaque) state_.blend = kBlendAlpha;
  queue.add({mesh_, 0, vertex, 0, triangle, &state_});
  clearBrushChanged();
}

}  // namespace e3d
