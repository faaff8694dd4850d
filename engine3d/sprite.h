// Sprites: a textured quad two units square drawn facing the camera in one of four ways,
// turned, scaled and offset by its handle in its own plane.
#pragma once

#include "entity.h"
#include "render.h"

class gxMesh;

namespace e3d {

class Sprite : public Model {
 public:
  // How the quad is oriented for each camera.
  enum ViewMode {
    kFaceCamera = 1,    // the camera's orientation: faces it and rolls with it
    kFree = 2,          // the sprite's own orientation
    kUprightView = 3,   // faces along the camera's view direction, keeping its own up
    kUprightTurn = 4,   // turns only about its own vertical axis towards the camera
  };

  explicit Sprite(World& world) : Model(world) {}
  ~Sprite() override;
  Entity* clone() const override { return new Sprite(*this); }
  Sprite* asSprite() override { return this; }

  void setRotation(float radians) { rotation_ = radians; }
  void setScale(float x, float y) { scaleX_ = x, scaleY_ = y; }
  void setHandle(float x, float y) { handleX_ = x, handleY_ = y; }
  void setViewMode(int mode) { viewMode_ = mode; }
  int viewMode() const { return viewMode_; }

  void capture() override;
  bool beginRender(float tween) override;
  // The quad's corners for the camera, in world space: all four outside its volume and
  // nothing is queued. A mode other than 2 to 4 draws as 1.
  void render(const RenderView& view, RenderQueue& queue) override;
  // The world corners drawn for the camera whose render transform is `camera`.
  void corners(const Transform& camera, Vector out[4]) const;

 protected:
  // A copy shares nothing with the original on the device: it makes its own mesh.
  Sprite(const Sprite& other);

 private:
  float rotation_ = 0, scaleX_ = 1, scaleY_ = 1, handleX_ = 0, handleY_ = 0;
  int viewMode_ = kFaceCamera;
  // What CaptureWorld kept and what this frame draws (tweened from it).
  float capturedRotation_ = 0, capturedScaleX_ = 1, capturedScaleY_ = 1;
  float drawnRotation_ = 0, drawnScaleX_ = 1, drawnScaleY_ = 1;
  gxMesh* mesh_ = nullptr;
  gxRenderState state_;
};

}  // namespace e3d
