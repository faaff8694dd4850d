// Terrains: a height field drawn with a level of detail chosen afresh for every camera
// and frame (terrain_lod.cpp) and met by method 2 in the collision pass
// (collision_terrain.cpp). Local space: x and z run over 0..N, heights 0..1; the
// entity's scale gives the terrain its size in the world.
#pragma once

#include <memory>

#include "entity.h"
#include "render.h"
#include "terrain_grid.h"

class gxMesh;

namespace e3d {

class Terrain : public Model {
 public:
  static constexpr int kInitialDetail = 2000;
  // Above any budget that fits 16-bit vertex numbers.
  static constexpr int kMaxVertices = 65535;

  Terrain(World& world, int shift) : Model(world), grid_(std::make_unique<TerrainGrid>(shift)) {}
  ~Terrain() override;
  Terrain* asTerrain() override { return this; }

  TerrainGrid& grid() { return *grid_; }
  const TerrainGrid& grid() const { return *grid_; }
  int detail() const { return detail_; }
  bool morph() const { return morph_; }
  bool shading() const { return shading_; }
  void setDetail(int detail, bool morph);
  void setShading(bool on) { shading_ = on; }
  // TerrainX/Y/Z: the world point carried onto the surface (bilinear between the grid
  // heights) and back to the world.
  Vector surfacePoint(const Vector& world) const;

  void render(const RenderView& view, RenderQueue& queue) override;
  bool localBox(Vector& min, Vector& max) const override;
  bool collide(const Line& line, float radius, Collision& result, const Transform& t) override;

  // The triangles one level-of-detail build chose for an eye and a volume (both in
  // local space): vertices as x, y, z and triangles as (apex, right, left). Exposed
  // for the benchmark.
  struct Output {
    struct Vertex {
      int x, z;  // the grid point
      Vector p;  // morphed
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
  };
  void build(const Vector& eye, const Frustum& frustum, Output& out);

 private:
  std::unique_ptr<TerrainGrid> grid_;
  int detail_ = kInitialDetail;
  bool morph_ = false, shading_ = false;
  gxMesh* mesh_ = nullptr;
  int capacity_ = kInitialDetail + 32;
  gxRenderState state_;
  Output out_;
};

}  // namespace e3d
