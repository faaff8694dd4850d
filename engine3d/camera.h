// Camera: an Object the world is seen through. Its viewport (target pixels from the top
// left), projection, zoom (1 is a horizontal field of view of 90 degrees), range, clear
// and fog settings; the view volume follows zoom, range and viewport.
#pragma once

#include "entity.h"
#include "render.h"

namespace e3d {

class Camera : public Object {
 public:
  enum Projection { kNone = 0, kPerspective = 1, kOrthographic = 2 };

  Camera(World& world, int x, int y, int width, int height);
  Camera* asCamera() override { return this; }

  void setZoom(float zoom);
  void setRange(float nearZ, float farZ);
  void setViewport(int x, int y, int width, int height);
  float zoom() const { return zoom_; }
  float nearZ() const { return near_; }
  float farZ() const { return far_; }
  const int* viewport() const { return viewport_; }  // x, y, width, height

  // Frustum width = 2 near / zoom; height = width * viewport height / viewport width.
  float frustumWidth() const;
  float frustumHeight() const;
  // The view volume in camera space (the same shape for orthographic cameras).
  const Frustum& frustum() const;

  // p in world space to viewport pixels (x, y) and z = near; false (and zeros) for a
  // perspective camera when p is behind it or beyond the far plane.
  bool project(const Vector& p, Vector& out) const;
  // CameraPick's line through viewport pixel (x, y), in world space (pick.cpp): from the
  // camera to its far plane, or straight ahead for an orthographic camera.
  Line pickLine(float x, float y) const;

  int projection = kPerspective;
  struct Clear {
    float rgb[3] = {0, 0, 0};
    bool color = true, z = true;
  } clear;
  struct Fog {
    float rgb[3] = {0, 0, 0};
    float nearZ = 1, farZ = 1000;
    int mode = 0;  // 0 none, 1 linear
  } fog;

 private:
  void update() const;

  float zoom_ = 1, near_ = 1, far_ = 1000;
  int viewport_[4];
  mutable bool dirty_ = true;
  mutable float frustumWidth_ = 0, frustumHeight_ = 0;
  mutable Frustum frustum_;
};

}  // namespace e3d
