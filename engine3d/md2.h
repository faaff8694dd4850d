// MD2 models: a Model whose shape is the vertex-animated key frames of an MD2 file. The
// file's data is shared by every copy; each copy plays its own frame range in one of three
// modes, interpolating linearly between neighbouring frames, and can blend from the pose
// it shows into a new animation over a transition time.
#pragma once

#include <memory>
#include <vector>

#include "entity.h"
#include "md2_data.h"
#include "render.h"

class gxMesh;

namespace e3d {

class MD2Model : public Model {
 public:
  // Animation modes; kTransition is ORed in while a blend runs.
  enum Mode { kStopped = 0, kLoop = 1, kPingPong = 2, kOnce = 3, kTransition = 0x8000 };

  MD2Model(World& world, std::shared_ptr<const MD2Data> data);
  ~MD2Model() override;
  // A copy shares the data and starts stopped at frame 0.
  Entity* clone() const override { return new MD2Model(*this); }
  MD2Model* asMD2() override { return this; }

  // AnimateMD2: frames clamped to the model's (swapped when last < first).
  void animate(int mode, float speed, int first, int last, float transition);
  // The per-update step: a running blend advances, else the time by elapsed * speed.
  void animate(float elapsed) override;

  float time() const { return time_; }
  int frameCount() const { return int(data_->frames.size()); }
  bool animating() const { return mode_ != kStopped; }
  const MD2Data& data() const { return *data_; }
  long shareCount() const { return data_.use_count(); }

  // The pose drawn now: position and normal of an output vertex.
  void pose(int vertex, Vector& position, Vector& normal) const;

  void render(const RenderView& view, RenderQueue& queue) override;
  bool localBox(Vector& min, Vector& max) const override;

 protected:
  MD2Model(const MD2Model& other);

 private:
  struct Pose {
    Vector position, normal;
  };
  void decodeFrame(int frame, int vertex, Pose& out) const;
  void interpolated(int vertex, Pose& out) const;

  std::shared_ptr<const MD2Data> data_;
  int mode_ = kStopped;
  float time_ = 0, speed_ = 1;
  int first_ = 0, last_ = 0, length_ = 0;
  int frameA_ = 0, frameB_ = 0;
  float t_ = 0;
  float progress_ = 0, step_ = 0;
  std::vector<Pose> snapshot_;  // the pose a transition starts from, made on first use

  // This copy's device mesh: each copy writes its own pose, since the pass draws the
  // queued models only after every model has queued.
  gxMesh* mesh_ = nullptr;
  gxRenderState state_;
};

}  // namespace e3d
