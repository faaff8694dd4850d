// Sprites in the render pass. The pass draws every item with the model's render
// transform as the world matrix; a sprite's corners are worked out in world space and
// carried back into its own space by the inverse, so the pass needs nothing special.
#include "sprite.h"

#include <cmath>

#include "gx/gxmesh.h"
#include "gx/gxscene.h"
#include "world.h"

namespace e3d {

// mesh_ and state_ keep their defaults, so the copy creates its own device mesh on its first
// render.
Sprite::Sprite(const Sprite& other) : Model(other) {
  rotation_ = other.rotation_, scaleX_ = other.scaleX_, scaleY_ = other.scaleY_;
  handleX_ = other.handleX_, handleY_ = other.handleY_, viewMode_ = other.viewMode_;
  capturedRotation_ = other.capturedRotation_;
  capturedScaleX_ = other.capturedScaleX_, capturedScaleY_ = other.capturedScaleY_;
}

Sprite::~Sprite() {
  if (mesh_ && world().scene()) world().scene()->freeMesh(mesh_);
}

void Sprite::capture() {
  Model::capture();
  capturedRotation_ = rotation_, capturedScaleX_ = scaleX_, capturedScaleY_ = scaleY_;
}

// The drawn values are the current ones unless tweening from a capture. For example, a rotation
// captured at 0 and now 1 draws at 0.25 when tween is 0.25.
bool Sprite::beginRender(float tween) {
  const bool drawn = Model::beginRender(tween);
  drawnRotation_ = rotation_, drawnScaleX_ = scaleX_, drawnScaleY_ = scaleY_;
  if (tween != 1 && captured()) {
    drawnRotation_ = capturedRotation_ + tween * (rotation_ - capturedRotation_);
    drawnScaleX_ = capturedScaleX_ + tween * (scaleX_ - capturedScaleX_);
    drawnScaleY_ = capturedScaleY_ + tween * (scaleY_ - capturedScaleY_);
  }
  return drawn;
}

void Sprite::corners(const Transform& camera, Vector out[4]) const {
  const Matrix& s = renderTransform().m;
  Matrix o;
  switch (viewMode_) {
    case kFree: o = s; break;
    // The quad's z axis becomes the camera's view direction, and x is perpendicular to that and to
    // the sprite's own y.
    case kUprightView: {
      const Vector k = camera.m.k.normalized();
      const Vector i = s.j.cross(k).normalized();
      o = Matrix(i, k.cross(i), k);
      break;
    }
    case kUprightTurn:
      // The sprite's own matrix is turned about its y axis by the heading of the camera's k axis.
      o = s * rotationMatrix(rotationQuat(0, -std::atan2(camera.m.k.x, camera.m.k.z), 0));
      break;
    // Any other mode, kFaceCamera included, takes the camera's orientation with the scale removed.
    default: o = camera.m.orthonormalized(); break;
  }
  const Matrix m = o * rotationMatrix(rotationQuat(0, 0, drawnRotation_)) *
                   Matrix({drawnScaleX_, 0, 0}, {0, drawnScaleY_, 0}, {0, 0, 1});
  // The handle shifts the quad in its own plane; handle (1, 0) puts the right edge at the sprite's
  // position.
  const float x0 = -1 - handleX_, x1 = 1 - handleX_, y0 = -1 - handleY_, y1 = 1 - handleY_;
  const Vector local[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
  for (int n = 0; n < 4; ++n) out[n] = m * local[n] + renderTransform().v;
}

void Sprite::render(const RenderView& view, RenderQueue& queue) {
  gxScene* scene = world().scene();
  if (!scene) return;
  Vector world[4];
  corners(view.transform, world);
  if (!view.frustum.inView(world, 4)) return;
  // The mesh and its two triangles are made once; later renders only rewrite the four vertices.
  if (!mesh_) {
    mesh_ = scene->createMesh(4, 2, 0);
    if (!mesh_) return;
    mesh_->lock(true);
    mesh_->setTriangle(0, 0, 1, 2);
    mesh_->setTriangle(1, 0, 2, 3);
    mesh_->unlock();
  }
  static const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Because the pass uses the render transform as the world matrix, the world corners are carried
  // back into the sprite's own space.
  const Transform toLocal = renderTransform().inverse();
  mesh_->lock(false);
  for (int n = 0; n < 4; ++n) {
    const Vector p = toLocal * world[n];
    gxVertex v{{p.x, p.y, p.z}, {0, 0, 0}, 0xFFFFFFFF, {{uv[n][0], uv[n][1]}, {uv[n][0], uv[n][1]}}};
    mesh_->setVertex(n, v);
  }
  mesh_->unlock();
  state_ = brush().renderState();
  state_.alpha = brush().alpha() * view.alpha;
  // An alpha below 1 turns opaque blending into alpha blending, so the queue files the item as
  // transparent.
  if (state_.alpha < 1 && state_.blend == kBlendOpaque) state_.blend = kBlendAlpha;
  queue.add({mesh_, 0, 4, 0, 2, &state_});
  clearBrushChanged();
}

}  // namespace e3d
