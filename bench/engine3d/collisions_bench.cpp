// Collisions: 100 ellipsoids (radii 1 and 1.5) dropping onto a rolling 50,000-triangle
// level and sliding along it, in one UpdateWorld. The same update runs against a copy
// of the level that tests every triangle (no tree), in alternating rounds; the two must
// leave the movers in the same places. Prints the median and best thread CPU time of
// each against the target of 2 ms.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "../support/timing.h"
#include "engine3d/collision_mesh.h"
#include "engine3d/mesh.h"
#include "engine3d/world.h"

namespace {

constexpr int kColumns = 200, kRows = 125, kMovers = 100, kRounds = 11;
constexpr double kTargetMs = 2;

float height(float x, float z) { return 2 * std::sin(x * 0.3f) * std::cos(z * 0.2f); }

void buildLevel(e3d::MeshGeometry& g) {
  e3d::Surface* s = g.createSurface(e3d::Brush());
  // Rows of at most 65536 vertices a surface: 125 x 200 cells need 201 x 126 vertices.
  for (int z = 0; z <= kRows; ++z)
    for (int x = 0; x <= kColumns; ++x) s->addVertex({float(x), height(float(x), float(z)), float(z)}, 0, 0);
  for (int z = 0; z < kRows; ++z)
    for (int x = 0; x < kColumns; ++x) {
      const int v = z * (kColumns + 1) + x, up = v + kColumns + 1;
      s->addTriangle(v, up, up + 1);
      s->addTriangle(v, up + 1, v + 1);
    }
}

// The baseline: the same geometry, every triangle tested on every sweep.
class BruteLevel : public e3d::Mesh {
 public:
  using Mesh::Mesh;
  bool collide(const e3d::Line& line, float radius, e3d::Collision& result, const e3d::Transform& t) override {
    bool hit = false;
    for (const auto& s : geometry().surfaces())
      for (int i = 0; i < s->countTriangles(); ++i)
        if (result.triangleHit(line, radius, t * s->coords(s->triangleVertex(i, 0)),
                               t * s->coords(s->triangleVertex(i, 1)), t * s->coords(s->triangleVertex(i, 2)))) {
          result.surface = s->handle(), result.triangle = i;
          hit = true;
        }
    return hit;
  }
};

struct Mover {
  e3d::Object* entity;
  e3d::Vector start, target;
};

// One UpdateWorld with only `level` shown; the movers start afresh. Thread CPU ms.
double updateOnce(e3d::World& w, e3d::Mesh* level, e3d::Mesh* other, std::vector<Mover>& movers) {
  level->setEnabled(true);
  other->setEnabled(false);
  for (Mover& m : movers) {
    m.entity->setWorldPosition(m.start);
    m.entity->resetCollisionState();
    m.entity->setWorldPosition(m.target);
  }
  const double start = qd::bench::cpuMillis();
  w.update(1);
  return qd::bench::cpuMillis() - start;
}

}  // namespace

int main() {
  e3d::World& w = e3d::World::open();
  auto* level = new e3d::Mesh(w);
  buildLevel(level->geometry());
  w.registerEntity(level, nullptr);
  auto* brute = new BruteLevel(w);
  buildLevel(brute->geometry());
  w.registerEntity(brute, nullptr);
  level->setCollisionType(2);
  brute->setCollisionType(2);
  w.addCollisionRule(1, 2, 2, 2);

  std::mt19937 random(5);
  std::uniform_real_distribution<float> px(5, kColumns - 5), pz(5, kRows - 5), step(-2, 2);
  std::vector<Mover> movers;
  for (int i = 0; i < kMovers; ++i) {
    auto* p = new e3d::Pivot(w);
    w.registerEntity(p, nullptr);
    p->setCollisionType(1);
    p->setRadii({1, 1.5f, 1});
    const float x = px(random), z = pz(random);
    const e3d::Vector start(x, height(x, z) + 2.5f, z);
    movers.push_back({p, start, start + e3d::Vector(step(random), -3, step(random))});
  }
  const int triangles = level->geometry().collider().countTriangles();

  std::vector<double> fast, slow;
  float largestGap = 0;
  int moved = 0;
  for (int round = 0; round < kRounds; ++round) {
    fast.push_back(updateOnce(w, level, brute, movers));
    std::vector<e3d::Vector> ends;
    for (const Mover& m : movers) ends.push_back(m.entity->getWorldPosition());
    const double examined = double(w.trianglesExamined());
    slow.push_back(updateOnce(w, brute, level, movers));
    for (size_t i = 0; i < movers.size(); ++i) {
      largestGap = std::max(largestGap, ends[i].distance(movers[i].entity->getWorldPosition()));
      if (round == 0 && ends[i].distance(movers[i].target) > 0.01f) ++moved;
    }
    if (round == 0)
      std::printf("level: %d triangles; %d movers, %d of them met it; %.0f triangles examined by the tree\n", triangles,
                  kMovers, moved, examined);
  }
  const double fastMedian = qd::bench::median(fast), slowMedian = qd::bench::median(slow);
  const double fastBest = *std::min_element(fast.begin(), fast.end());
  const double slowBest = *std::min_element(slow.begin(), slow.end());
  std::printf("UpdateWorld, mesh collider: median %.3f ms, best %.3f ms (target %.1f ms: %.2fx)\n", fastMedian, fastBest,
              kTargetMs, fastMedian / kTargetMs);
  std::printf("UpdateWorld, every triangle: median %.3f ms, best %.3f ms (%.0fx slower)\n", slowMedian, slowBest,
              slowMedian / fastMedian);
  std::printf("largest difference between the two in where a mover ended: %g\n", double(largestGap));
  e3d::World::close();
  return largestGap > 1e-4f ? 1 : 0;
}
