/*
 * Camera setters only store values and mark the view volume dirty. update() recomputes the frustum
 * width, height and shape on first use, and each getter and project call it first.
 */
#include "camera.h"

namespace e3d {

Camera::Camera(World& world, int x, int y, int width, int height) : Object(world), viewport_{x, y, width, height} {}

void Camera::setZoom(float zoom) { zoom_ = zoom, dirty_ = true; }
void Camera::setRange(float nearZ, float farZ) { near_ = nearZ, far_ = farZ, dirty_ = true; }
void Camera::setViewport(int x, int y, int width, int height) {
  viewport_[0] = x, viewport_[1] = y, viewport_[2] = width, viewport_[3] = height;
  dirty_ = true;
}

void Camera::update() const {
  if (!dirty_) return;
  frustumWidth_ = near_ * 2 / zoom_;
  // Near 1 and zoom 1 give width 2; a 640 x 480 viewport then gives height 1.5.
  frustumHeight_ = frustumWidth_ * float(viewport_[3]) / float(viewport_[2]);
  frustum_ = Frustum::camera(near_, far_, frustumWidth_, frustumHeight_);
  dirty_ = false;
}

float Camera::frustumWidth() const { return update(), frustumWidth_; }
float Camera::frustumHeight() const { return update(), frustumHeight_; }
const Frustum& Camera::frustum() const { return update(), frustum_; }

bool Camera::project(const Vector& world, Vector& out) const {
  update();
  Vector p = getWorldTransform().inverse() * world;
  const float w = float(viewport_[2]), h = float(viewport_[3]);
  if (projection == kOrthographic) {
    // An orthographic projection ignores depth and never rejects a point.
    out = {(p.x / frustumWidth_ + 0.5f) * w, (0.5f - p.y / frustumHeight_) * h, near_};
    return true;
  }
  // The test is written negated so that a NaN depth also fails.
  if (!(p.z > 0 && p.z <= far_)) {
    out = {};
    return false;
  }
  out = {(near_ * p.x / p.z / frustumWidth_ + 0.5f) * w, (0.5f - near_ * p.y / p.z / frustumHeight_) * h, near_};
  return true;
}

}  // namespace e3d
