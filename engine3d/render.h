// What a model gives the render pass, and what the pass gives it back: the hook through
// which every drawn entity (meshes, sprites, terrain, ...) joins a frame.
//
// For each camera, the pass calls Model::render(view, queue) on every model that is to
// be drawn. The model culls itself against view.frustum if it can, brings its device
// meshes up to date and adds one RenderItem per piece to draw: a range of a gxMesh and
// the render state to draw it with, taking view.alpha as the model's alpha for this
// camera (auto fade and tweening applied). The pass draws the queue's opaque items at
// once and defers the transparent ones (state->blend != 0) to its back-to-front list.
// The render states must stay valid until the frame ends.
#pragma once

#include <vector>

#include "geom.h"
#include "gx/gxscene.h"

namespace e3d {

class Camera;

// A range of a device mesh and the render state (the combined brush) to draw it with.
struct RenderItem {
  gxMesh* mesh = nullptr;
  int firstVertex = 0, vertexCount = 0, firstTriangle = 0, triangleCount = 0;
  const gxRenderState* state = nullptr;
};

// The items one model queued for one camera, opaque and transparent apart, in the order
// queued. Its vectors keep their capacity from frame to frame, so a steady scene
// allocates nothing.
class RenderQueue {
 public:
  void add(const RenderItem& item) { (item.state && item.state->blend ? transparent_ : opaque_).push_back(item); }
  void clear() { opaque_.clear(), transparent_.clear(); }
  const std::vector<RenderItem>& opaque() const { return opaque_; }
  const std::vector<RenderItem>& transparent() const { return transparent_; }

 private:
  std::vector<RenderItem> opaque_, transparent_;
};

// A view volume: nine points (the near rectangle, the far rectangle, the apex) and the
// six planes through them, each plane's normal pointing out. The camera's is in camera
// space; transformed() gives it in another space, e.g. world or a mesh's local space.
struct Frustum {
  Vector points[9];
  Vector normals[6];
  float offsets[6];  // a point p is outside plane n when normals[n].dot(p) + offsets[n] > 0

  // The volume of a camera: near rectangle (±width/2, ±height/2, near), the far one
  // scaled by far/near, the apex at the origin.
  static Frustum camera(float nearZ, float farZ, float width, float height);
  Frustum transformed(const Transform& t) const;
  // False only when every point lies outside one and the same plane (conservative: a
  // box near a corner may pass).
  bool inView(const Vector* p, int count) const;

 private:
  void makePlanes();
};

// What the pass tells a model about the camera it is drawn for.
struct RenderView {
  const Camera* camera = nullptr;
  Transform transform;  // the camera's render transform (the inverse is the view matrix)
  Vector eye;           // the camera's position in world space
  Frustum frustum;      // the camera's volume in world space
  float alpha = 1;      // the model's alpha for this camera: tweened, auto fade applied
};

}  // namespace e3d
