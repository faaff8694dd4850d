// Render tweening: what CaptureWorld keeps and how RenderWorld draws between it and the
// current state; and a model's alpha for one camera (tween and auto fade).
#include <cmath>

#include "entity.h"
#include "render.h"

namespace e3d {

Quat slerp(const Quat& a, const Quat& b, float tween) {
  Quat to = b;
  float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  if (d < 0) to = {-b.w, -b.x, -b.y, -b.z}, d = -d;
  float wa = 1 - tween, wb = tween;
  if (d < 0.999999f) {
    float angle = std::acos(d), s = std::sin(angle);
    wa = std::sin((1 - tween) * angle) / s;
    wb = std::sin(tween * angle) / s;
  }
  return {a.w * wa + to.w * wb, a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb};
}

void Object::capture() {
  captured_ = true;
  capturedPosition_ = getLocalPosition();
  capturedScale_ = getLocalScale();
  capturedRotation_ = getLocalRotation();
}

bool Object::beginRender(float tween) {
  if (tween == 1 || !captured_) {
    renderTransform_ = getWorldTransform();
    return true;
  }
  Vector position = capturedPosition_ + (getLocalPosition() - capturedPosition_) * tween;
  Vector scale = capturedScale_ + (getLocalScale() - capturedScale_) * tween;
  Matrix m = rotationMatrix(slerp(capturedRotation_, getLocalRotation(), tween));
  Transform local(Matrix(m.i * scale.x, m.j * scale.y, m.k * scale.z), position);
  // The collection walk meets a parent before its children, so its render transform is
  // this frame's.
  Object* parent = this->parent() ? this->parent()->asObject() : nullptr;
  renderTransform_ = parent ? parent->renderTransform() * local : local;
  return true;
}

void Model::render(const RenderView&, RenderQueue&) {}
bool Model::localBox(Vector&, Vector&) const { return false; }

void Model::capture() {
  Object::capture();
  capturedAlpha_ = alpha_;
}

bool Model::beginRender(float tween) {
  Object::beginRender(tween);
  renderAlpha_ = alpha_;
  if (tween != 1 && captured() && alpha_ != capturedAlpha_)
    renderAlpha_ = capturedAlpha_ + (alpha_ - capturedAlpha_) * tween;
  return renderAlpha_ > 0;
}

float Model::viewAlpha(const Vector& eye) const {
  float a = renderAlpha_;
  if (!autoFade_) return a;
  float d = eye.distance(renderTransform().v);
  if (d >= fadeFar_) return 0;
  if (d >= fadeNear_) a = (1 - (d - fadeNear_) / (fadeFar_ - fadeNear_)) * a;
  return a;
}

}  // namespace e3d
