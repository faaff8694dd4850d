// The height field of a terrain: N x N bytes (N = 2^k) and the error tree its level of
// detail and its collider walk. Grid vertices lie at integers 0..N; coordinates are
// masked, so the far edges (x = N, z = N) repeat the near ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace e3d {

class TerrainGrid {
 public:
  // Sides above this would ask for gigabytes (heights and tree take 5 N^2 bytes).
  static constexpr int kMaxShift = 12;

  // A grid point, and the three corners of a tree node's triangle.
  struct Point {
    int x, z;
  };
  struct Corners {
    Point apex, left, right;
  };

  explicit TerrainGrid(int shift);
  int shift() const { return shift_; }
  int size() const { return size_; }
  // Nodes below this index are in the tree; deeper ones are the half-cell leaves.
  uint32_t nodeLimit() const { return nodeLimit_; }

  // 0 outside 0..N.
  float height(int x, int z) const;
  // Ignored outside 0..N. Without `realtime` the tree is rebuilt before its next use;
  // with it the nodes whose triangles hold the point are brought up to date at once.
  void setHeight(int x, int z, float h, bool realtime);

  // Builds the tree when a height changed since the last build.
  void validate();
  bool valid() const { return valid_; }
  // Quantised to 0..255: the largest error of the node's subtree, and the highest
  // point of its triangles. Nodes at or beyond nodeLimit() have error 0.
  int error(uint32_t node) const { return node < nodeLimit_ ? tree_[2 * size_t(node)] : 0; }
  int extent(uint32_t node) const;
  // The two roots cover the square; a node's children are 2n and 2n + 1.
  static constexpr uint32_t kRoots[2] = {2, 3};
  Corners root(int i) const;
  static Corners child(const Corners& c, int which, Point mid);
  static Point midpoint(Point a, Point b) { return {(a.x + b.x) >> 1, (a.z + b.z) >> 1}; }

 private:
  struct Bytes {
    int error, extent;
  };
  float height(Point p) const { return height(p.x, p.z); }
  int extentOf(const Corners& c) const;
  // Computes and stores the node's bytes; with `only`, subtrees whose triangles hold
  // none of the points keep what they have.
  Bytes build(uint32_t node, const Corners& c, const std::vector<Point>* only);

  int shift_, size_, mask_;
  uint32_t nodeLimit_;
  std::vector<uint8_t> heights_;
  std::vector<uint8_t> tree_;  // two bytes per node: error, extent
  bool valid_ = false;
};

}  // namespace e3d
