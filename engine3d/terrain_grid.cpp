// Heights and the error tree. A node's error is how far the midpoint of its hypotenuse
// lies from the straight line it replaces, taken over its whole subtree, so a node of
// error 0 is flat all the way down.
#include "terrain_grid.h"

#include <algorithm>
#include <cmath>

namespace e3d {

namespace {

constexpr float kByte = 0.003921569f;  // 1 / 255

int quantise(float v) { return v >= 1 ? 255 : std::max(0, int(std::ceil(v * 255))); }

// Whether p lies in the triangle (either winding), edges included.
bool holds(const TerrainGrid::Corners& c, TerrainGrid::Point p) {
  auto side = [p](TerrainGrid::Point a, TerrainGrid::Point b) {
    return int64_t(b.x - a.x) * (p.z - a.z) - int64_t(b.z - a.z) * (p.x - a.x);
  };
  const int64_t s0 = side(c.apex, c.left), s1 = side(c.left, c.right), s2 = side(c.right, c.apex);
  return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

// trunc(h * 255) kept in 8 bits; a value no integer can hold (NaN, huge) stores 0.
uint8_t storedByte(float h) {
  const double v = std::trunc(double(h) * 255);
  return std::fabs(v) < 9e18 ? uint8_t(int64_t(v) & 255) : 0;
}

}  // namespace

TerrainGrid::TerrainGrid(int shift)
    : shift_(shift),
      size_(1 << shift),
      mask_(size_ - 1),
      nodeLimit_(2u * uint32_t(size_) * uint32_t(size_)),
      heights_(size_t(size_) * size_t(size_), 0),
      tree_(2 * size_t(nodeLimit_), 0) {
  validate();
}

float TerrainGrid::height(int x, int z) const {
  if (x < 0 || z < 0 || x > size_ || z > size_) return 0;
  return heights_[size_t(z & mask_) * size_t(size_) + size_t(x & mask_)] * kByte;
}

void TerrainGrid::setHeight(int x, int z, float h, bool realtime) {
  if (x < 0 || z < 0 || x > size_ || z > size_) return;
  const int x0 = x & mask_, z0 = z & mask_;
  heights_[size_t(z0) * size_t(size_) + size_t(x0)] = storedByte(h);
  if (!valid_) return;
  if (!realtime) {
    valid_ = false;
    return;
  }
  // Column 0 is also column N, row 0 also row N: every vertex that reads the byte.
  std::vector<Point> points{{x0, z0}};
  if (x0 == 0) points.push_back({size_, z0});
  if (z0 == 0) points.push_back({x0, size_});
  if (x0 == 0 && z0 == 0) points.push_back({size_, size_});
  for (int i = 0; i < 2; ++i) build(kRoots[i], root(i), &points);
}

void TerrainGrid::validate() {
  if (valid_) return;
  for (int i = 0; i < 2; ++i) build(kRoots[i], root(i), nullptr);
  valid_ = true;
}

int TerrainGrid::extent(uint32_t node) const { return node < nodeLimit_ ? tree_[2 * size_t(node) + 1] : 255; }

TerrainGrid::Corners TerrainGrid::root(int i) const {
  const int n = size_;
  return i == 0 ? Corners{{n, 0}, {n, n}, {0, 0}} : Corners{{0, n}, {0, 0}, {n, n}};
}

// Child 0 (node 2n) keeps the parent's right corner as its left, child 1 (2n + 1) the
// parent's left corner as its right; both have the midpoint as apex.
TerrainGrid::Corners TerrainGrid::child(const Corners& c, int which, Point mid) {
  return which == 0 ? Corners{mid, c.right, c.apex} : Corners{mid, c.apex, c.left};
}

int TerrainGrid::extentOf(const Corners& c) const {
  return quantise(std::max({height(c.apex), height(c.left), height(c.right)}));
}

TerrainGrid::Bytes TerrainGrid::build(uint32_t node, const Corners& c, const std::vector<Point>* only) {
  if (node >= nodeLimit_) return {0, extentOf(c)};
  if (only && std::none_of(only->begin(), only->end(), [&](Point p) { return holds(c, p); }))
    return {tree_[2 * size_t(node)], tree_[2 * size_t(node) + 1]};
  const Point m = midpoint(c.left, c.right);
  const float e = std::fabs(height(m) - (height(c.left) + height(c.right)) / 2);
  Bytes b{e >= 1 ? 255 : std::max(0, int(std::ceil((e - 1e-6f) * 255))), extentOf(c)};
  for (int i = 0; i < 2; ++i) {
    const Bytes k = build(2 * node + uint32_t(i), child(c, i, m), only);
    b.error = std::max(b.error, k.error), b.extent = std::max(b.extent, k.extent);
  }
  tree_[2 * size_t(node)] = uint8_t(b.error);
  tree_[2 * size_t(node) + 1] = uint8_t(b.extent);
  return b;
}

}  // namespace e3d
