// The terrain's level of detail: from the two root triangles, a binary triangle tree
// is split in order of screen-space error (node error over distance) until the
// triangle budget is spent. Splits are forced across hypotenuses so the mesh has no
// cracks; triangles wholly outside a frustum plane are dropped, and a subtree wholly
// inside a plane stops testing it. The records live in storage shared by every terrain
// and reused from frame to frame.
#include <algorithm>
#include <cmath>

#include "terrain.h"

namespace e3d {

namespace {

using Point = TerrainGrid::Point;

constexpr int32_t kNone = -1;
constexpr uint16_t kPlaneBits = 63, kFinal = 0x80;

struct Vertex {
  uint16_t x, z;
  Vector p;
  float morph;  // the height the vertex replaces: the mean of the edge it splits
};

struct Tri {
  uint32_t node;  // 0: removed
  uint16_t flags;
  uint16_t apex, left, right;
  // Left neighbour across (apex, right), right across (apex, left), base across (left, right).
  int32_t ln, rn, bn;
  float priority;
};

struct Work {
  std::vector<Vertex> vertices;
  std::vector<Tri> tris;
  std::vector<int32_t> queue;  // a max-heap on priority
  std::vector<int32_t> output;
  int counter = 0;
  Vector eye;
  Vector normals[6];  // unit, pointing into the volume
  float offsets[6];
};

Work& work() {
  static Work w;
  return w;
}

class Lod {
 public:
  Lod(const TerrainGrid& grid, Work& w) : grid_(grid), w_(w) {}

  void run(int detail, bool morphing, Terrain::Output& out) {
    const int n = grid_.size();
    w_.vertices.clear(), w_.tris.clear(), w_.queue.clear(), w_.output.clear();
    w_.counter = 0;
    for (Point p : {Point{0, 0}, Point{n, 0}, Point{n, n}, Point{0, n}}) addVertex(p, grid_.height(p.x, p.z));
    const int32_t a = addTri(TerrainGrid::kRoots[0], kPlaneBits, 1, 2, 0);
    const int32_t b = addTri(TerrainGrid::kRoots[1], kPlaneBits, 3, 0, 2);
    w_.tris[size_t(a)].bn = b, w_.tris[size_t(b)].bn = a;
    classify(a), classify(b);
    // Each split makes one vertex; a chain of forced splits at most two per level.
    const size_t vertexLimit = size_t(Terrain::kMaxVertices) - 4 * size_t(grid_.shift() + 1);
    while (!w_.queue.empty() && w_.counter < detail && w_.vertices.size() < vertexLimit) {
      std::pop_heap(w_.queue.begin(), w_.queue.end(), before);
      const int32_t t = w_.queue.back();
      w_.queue.pop_back();
      if (tri(t).node) split(t);
    }
    size_t queued = 0;
    for (int32_t t : w_.queue)
      if (tri(t).node) w_.output.push_back(t), ++queued;
    if (morphing) morph(queued);
    write(out);
  }

 private:
  static bool before(int32_t a, int32_t b) { return work().tris[size_t(a)].priority < work().tris[size_t(b)].priority; }
  Tri& tri(int32_t t) { return w_.tris[size_t(t)]; }
  const Vector& at(uint16_t v) const { return w_.vertices[v].p; }

  uint16_t addVertex(Point p, float morph) {
    w_.vertices.push_back({uint16_t(p.x), uint16_t(p.z), Vector(float(p.x), grid_.height(p.x, p.z), float(p.z)), morph});
    return uint16_t(w_.vertices.size() - 1);
  }
  int32_t addTri(uint32_t node, uint16_t flags, uint16_t apex, uint16_t left, uint16_t right) {
    w_.tris.push_back({node, flags, apex, left, right, kNone, kNone, kNone, 0});
    return int32_t(w_.tris.size() - 1);
  }
  // In neighbour n (if any), the link to `from` now leads to `to`.
  void relink(int32_t n, int32_t from, int32_t to) {
    if (n == kNone) return;
    Tri& t = tri(n);
    for (int32_t* link : {&t.ln, &t.rn, &t.bn})
      if (*link == from) *link = to;
  }
  float side(int plane, const Vector& p) const { return w_.normals[plane].dot(p) + w_.offsets[plane]; }

  void cull(int32_t t) {
    const Tri& r = tri(t);
    for (int32_t n : {r.ln, r.rn, r.bn}) relink(n, t, kNone);
    tri(t).node = 0;
    ++w_.counter;
  }

  void classify(int32_t t) {
    Tri& r = tri(t);
    const Vector* corners[3] = {&at(r.apex), &at(r.left), &at(r.right)};
    const bool inner = r.node < grid_.nodeLimit() && grid_.error(r.node) != 0;
    const uint32_t n = uint32_t(grid_.size());
    if (inner) {
      if (r.node < n * n && (r.flags & kPlaneBits)) {
        const float extent = float(grid_.extent(r.node)) / 255;
        for (int i = 0; i < 6; ++i) {
          if (!(r.flags & (1 << i))) continue;
          const Vector raise(0, extent * w_.normals[i].y, 0);
          int inside = 0;
          for (const Vector* c : corners) inside += (side(i, *c) > 0) + (side(i, *c + raise) > 0);
          if (inside == 6) r.flags &= uint16_t(~(1 << i));
          if (inside == 0) return cull(t);
        }
      }
      if (!(r.flags & kFinal)) {
        const Vector mid = (*corners[1] + *corners[2]) * 0.5f;
        r.priority = float(grid_.error(r.node)) / std::max((w_.eye - mid).length(), 1e-6f);
        if (r.priority > 1e-6f) {
          w_.queue.push_back(t);
          std::push_heap(w_.queue.begin(), w_.queue.end(), before);
          ++w_.counter;
          return;
        }
        r.flags |= kFinal;
      }
    } else {
      for (int i = 0; i < 6; ++i)
        if ((r.flags & (1 << i)) &&
            std::all_of(std::begin(corners), std::end(corners), [&](const Vector* c) { return side(i, *c) < 0; }))
          return cull(t);
      r.flags |= kFinal;
    }
    w_.output.push_back(t);
    ++w_.counter;
  }

  // Splits t and the triangle across its hypotenuse, which is first split itself until
  // the two share that edge.
  void split(int32_t t) {
    int32_t b = tri(t).bn;
    if (b != kNone && tri(b).bn != t) {
      split(b);
      b = tri(t).bn;
      if (!tri(t).node) return;
    }
    const Tri T = tri(t);
    const Vertex &l = w_.vertices[T.left], &r = w_.vertices[T.right];
    const Point mid = TerrainGrid::midpoint({l.x, l.z}, {r.x, r.z});
    const uint16_t v = addVertex(mid, (l.p.y + r.p.y) / 2);
    const int32_t L = addTri(2 * T.node, T.flags, v, T.right, T.apex);
    const int32_t R = addTri(2 * T.node + 1, T.flags, v, T.apex, T.left);
    tri(L).bn = T.ln, tri(R).bn = T.rn, tri(L).ln = R, tri(R).rn = L;
    relink(T.ln, t, L), relink(T.rn, t, R);
    if (b != kNone) {
      const Tri B = tri(b);
      const int32_t BL = addTri(2 * B.node, B.flags, v, B.right, B.apex);
      const int32_t BR = addTri(2 * B.node + 1, B.flags, v, B.apex, B.left);
      tri(BL).bn = B.ln, tri(BR).bn = B.rn;
      relink(B.ln, b, BL), relink(B.rn, b, BR);
      tri(R).ln = BL, tri(BL).ln = BR, tri(BL).rn = R;
      tri(BR).ln = L, tri(BR).rn = BL, tri(L).rn = BR;
      tri(b).node = 0;
      --w_.counter;
      classify(BL), classify(BR);
    }
    tri(t).node = 0;
    --w_.counter;
    classify(L), classify(R);
  }

  // The newest vertices lie nearest the flat interpolation they replace.
  void morph(size_t queued) {
    const size_t n = std::min(queued / 4, w_.vertices.size());
    const size_t first = w_.vertices.size() - n;
    for (size_t k = 0; k < n; ++k) {
      Vertex& v = w_.vertices[first + k];
      v.p.y += float(k) / float(n) * (v.morph - v.p.y);
    }
  }

  void write(Terrain::Output& out) const {
    out.vertices.clear(), out.indices.clear();
    for (const Vertex& v : w_.vertices) out.vertices.push_back({v.x, v.z, v.p});
    for (int32_t t : w_.output) {
      const Tri& r = w_.tris[size_t(t)];
      if (r.node) out.indices.insert(out.indices.end(), {r.apex, r.right, r.left});
    }
  }

  const TerrainGrid& grid_;
  Work& w_;
};

}  // namespace

void Terrain::build(const Vector& eye, const Frustum& frustum, Output& out) {
  grid_->validate();
  Work& w = work();
  w.eye = eye;
  for (int i = 0; i < 6; ++i) {
    const float k = frustum.normals[i].length();
    // A volume squeezed flat has planes without a normal: those hold everything.
    const float s = k > 0 ? -1 / k : 0;
    w.normals[i] = frustum.normals[i] * s, w.offsets[i] = k > 0 ? frustum.offsets[i] * s : 1;
  }
  if (w.vertices.capacity() < size_t(capacity_)) w.vertices.reserve(size_t(capacity_));
  Lod(*grid_, w).run(detail_, morph_, out);
}

}  // namespace e3d
