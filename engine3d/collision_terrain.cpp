// The terrain collider (method 2): the error tree walked from its roots, entering a
// node only when the swept sphere's box meets the node's box; flat subtrees (error 0)
// and the half-cell leaves are met as triangles.
#include "terrain.h"

namespace e3d {

namespace {

class TerrainSweep {
 public:
  TerrainSweep(const TerrainGrid& grid, const Line& line, float radius, Collision& result, const Transform& t)
      : grid_(grid), line_(line), radius_(radius), result_(result), t_(t) {
    Box swept;
    const Vector r(radius, radius, radius);
    for (const Vector& p : {line.o, line.at(1)}) swept.add(p - r), swept.add(p + r);
    // The swept box carried into the terrain's space: the box around its corners.
    const Transform inverse = t.inverse();
    for (int i = 0; i < 8; ++i)
      box_.add(inverse * Vector(i & 1 ? swept.max.x : swept.min.x, i & 2 ? swept.max.y : swept.min.y,
                                i & 4 ? swept.max.z : swept.min.z));
  }

  bool walk(uint32_t node, const TerrainGrid::Corners& c) {
    if (grid_.error(node) == 0) return triangle(c);
    Box own;
    for (TerrainGrid::Point p : {c.apex, c.left, c.right}) own.add(Vector(float(p.x), 0, float(p.z)));
    own.max.y = float(grid_.extent(node)) / 255;
    if (!own.overlaps(box_)) return false;
    const TerrainGrid::Point m = TerrainGrid::midpoint(c.left, c.right);
    const bool first = walk(2 * node, TerrainGrid::child(c, 0, m));
    return walk(2 * node + 1, TerrainGrid::child(c, 1, m)) || first;
  }

 private:
  Vector place(TerrainGrid::Point p) const {
    return t_ * Vector(float(p.x), grid_.height(p.x, p.z), float(p.z));
  }
  // (apex, right, left) as drawn: clockwise seen from above.
  bool triangle(const TerrainGrid::Corners& c) {
    return result_.triangleHit(line_, radius_, place(c.apex), place(c.right), place(c.left));
  }

  const TerrainGrid& grid_;
  const Line& line_;
  float radius_;
  Collision& result_;
  const Transform& t_;
  Box box_;
};

}  // namespace

bool Terrain::collide(const Line& line, float radius, Collision& result, const Transform& t) {
  grid_->validate();
  TerrainSweep sweep(*grid_, line, radius, result, t);
  bool hit = false;
  for (int i = 0; i < 2; ++i) hit = sweep.walk(TerrainGrid::kRoots[i], grid_->root(i)) || hit;
  return hit;
}

}  // namespace e3d
