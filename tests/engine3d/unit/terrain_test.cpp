// The terrain's level of detail, on what no command shows: the triangles it chooses form
// a mesh without cracks (no vertex lies inside another triangle's edge), every one faces
// up, and with nothing culled they cover the square exactly once.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <set>
#include <utility>

#include "engine3d/render.h"
#include "engine3d/terrain.h"
#include "engine3d/world.h"

namespace {

constexpr int kShift = 5, kSize = 1 << kShift;

struct View {
  e3d::Vector eye;
  e3d::Frustum frustum;
};

// A camera of 90 degrees at `eye`, pitched down by `pitch` radians and turned by `yaw`.
View camera(e3d::Vector eye, float pitch, float yaw) {
  const e3d::Transform t{e3d::rotationMatrix(e3d::rotationQuat(pitch, yaw, 0)), eye};
  return {eye, e3d::Frustum::camera(0.5f, 1e5f, 1, 1).transformed(t)};
}

void roughen(e3d::Terrain& terrain, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> height(0, 1);
  for (int z = 0; z < kSize; ++z)
    for (int x = 0; x < kSize; ++x) terrain.grid().setHeight(x, z, height(random), false);
}

TEST(Terrain, ChosenTrianglesFormACrackFreeUpwardMesh) {
  e3d::World world;
  auto* terrain = new e3d::Terrain(world, kShift);
  roughen(*terrain, 11);
  const View views[] = {camera({16, 40, 16}, 1.5707964f, 0), camera({2, 3, 2}, 0.3f, 0.7f),
                        camera({16, 1, -5}, 0.1f, 0), camera({30, 0.5f, 30}, 0.2f, 3.9f)};
  int checked = 0;
  for (int detail : {0, 7, 100, 700, 3000})
    for (bool morph : {false, true})
      for (size_t v = 0; v < std::size(views); ++v) {
        SCOPED_TRACE(testing::Message() << "detail " << detail << ", view " << v << ", morph " << morph);
        terrain->setDetail(detail, morph);
        e3d::Terrain::Output out;
        terrain->build(views[v].eye, views[v].frustum, out);
        const size_t triangles = out.indices.size() / 3;
        EXPECT_LE(triangles, size_t(std::max(detail, 2) + 2 * (2 * kShift + 1)));
        std::set<std::pair<int, int>> used;
        for (uint16_t i : out.indices) used.insert({out.vertices[i].x, out.vertices[i].z});
        long area = 0;
        for (size_t t = 0; t < triangles; ++t) {
          const e3d::Terrain::Output::Vertex* c[3];
          for (int k = 0; k < 3; ++k) c[k] = &out.vertices[out.indices[3 * t + size_t(k)]];
          // Twice the signed area in (x, z): negative is clockwise seen from above.
          const long twice = long(c[1]->x - c[0]->x) * (c[2]->z - c[0]->z) - long(c[1]->z - c[0]->z) * (c[2]->x - c[0]->x);
          EXPECT_LT(twice, 0) << "triangle " << t;
          area -= twice;
          for (int k = 0; k < 3; ++k) {
            const auto* a = c[k];
            const auto* b = c[(k + 1) % 3];
            const int dx = b->x - a->x, dz = b->z - a->z;
            const int steps = std::gcd(std::abs(dx), std::abs(dz));
            for (int s = 1; s < steps; ++s)
              EXPECT_FALSE(used.count({a->x + dx / steps * s, a->z + dz / steps * s}))
                  << "a vertex inside an edge of triangle " << t;
          }
          ++checked;
        }
        // From high above the middle, everything is in view.
        if (v == 0) {
          EXPECT_EQ(area, 2L * kSize * kSize);
        }
      }
  EXPECT_GT(checked, 10000);
}

}  // namespace
