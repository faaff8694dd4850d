// Planes: the plane y = 0 of the entity's own space, facing +y, drawn as far as the
// camera sees (up to its far rectangle).
#pragma once

#include <vector>

#include "entity.h"
#include "render.h"

class gxMesh;

namespace e3d {

class Plane : public Model {
 public:
  static constexpr int kMaxSegments = 20;

  // segments: the far rectangle is cut into segments x segments cells (1 to 20).
  Plane(World& world, int segments) : Model(world), segments_(segments) {}
  ~Plane() override;
  Entity* clone() const override { return new Plane(*this); }
  Plane* asPlane() override { return this; }
  int segments() const { return segments_; }

  // Nothing for a camera at or below the plane; otherwise each grid cell of the far
  // rectangle gives the part of the plane seen through it, as a fan.
  void render(const RenderView& view, RenderQueue& queue) override;
  // The infinite plane, hit from its +y side only (collision_object.cpp).
  bool collide(const Line& line, float radius, Collision& result, const Transform& t) override;
  // The polygon points (plane space) the camera whose volume `frustum` is (plane
  // space) sees; 3 to 5 per cell, `fans` their counts. Exposed for the tests.
  void build(const Frustum& frustum, std::vector<Vector>& points, std::vector<int>& fans) const;

 protected:
  // Each copy draws through a device mesh of its own: items are drawn after every
  // model of the camera has queued, so two planes cannot share one.
  Plane(const Plane& other) : Model(other), segments_(other.segments_) {}

 private:
  int segments_;
  gxMesh* mesh_ = nullptr;
  gxRenderState state_;
  std::vector<Vector> points_;
  std::vector<int> fans_;
};

}  // namespace e3d
