// The view volume of a camera and the conservative point-set test against it.
#include "render.h"

namespace e3d {

namespace {
// Corners 0-3 near, 4-7 far (the same order), 8 the apex. Each plane by three of its
// points; its outward side is decided against the volume's centre, so a mirrored
// transform keeps the planes pointing out.
constexpr int kPlanePoints[6][3] = {{0, 1, 2}, {4, 5, 6}, {8, 0, 1}, {8, 1, 2}, {8, 2, 3}, {8, 3, 0}};
}  // namespace

Frustum Frustum::camera(float nearZ, float farZ, float width, float height) {
  Frustum f;
  const float w = width / 2, h = height / 2, s = farZ / nearZ;
  const Vector corners[4] = {{-w, h, nearZ}, {w, h, nearZ}, {w, -h, nearZ}, {-w, -h, nearZ}};
  for (int i = 0; i < 4; ++i) f.points[i] = corners[i], f.points[i + 4] = corners[i] * s;
  f.points[8] = {0, 0, 0};
  f.makePlanes();
  return f;
}

Frustum Frustum::transformed(const Transform& t) const {
  Frustum f;
  for (int i = 0; i < 9; ++i) f.points[i] = t * points[i];
  f.makePlanes();
  return f;
}

void Frustum::makePlanes() {
  Vector centre;
  for (int i = 0; i < 8; ++i) centre += points[i];
  centre = centre * 0.125f;
  for (int n = 0; n < 6; ++n) {
    const Vector& a = points[kPlanePoints[n][0]];
    Vector normal = (points[kPlanePoints[n][1]] - a).cross(points[kPlanePoints[n][2]] - a);
    if (normal.dot(centre - a) > 0) normal = -normal;
    normals[n] = normal;
    offsets[n] = -normal.dot(a);
  }
}

bool Frustum::inView(const Vector* p, int count) const {
  for (int n = 0; n < 6; ++n) {
    int outside = 0;
    while (outside < count && normals[n].dot(p[outside]) + offsets[n] > 0) ++outside;
    if (outside == count) return false;
  }
  return true;
}

}  // namespace e3d
