// BSP maps: the lightmap gamma table, and the patch subdivision on the small map the
// tests' writer makes (fuzz/loaders/bsp_corpus/good.bsp: a square of two triangles and a
// 3 x 3 patch at file x 64 to 128, y 0 to 64, z 32 with its middle control point at 48).
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/bsp.h"
#include "loaders/bsp_reader.h"
#include "os/files.h"

namespace {

TEST(BSP, GammaTable) {
  struct Case {
    int byte;
    float adjust;
    int expected;
  };
  const Case cases[] = {{64, 0.5f, 127}, {128, 0.5f, 180}, {0, 0.5f, 0}, {255, 0.5f, 255},
                        {64, 0, 64},      {200, 0, 200},    {255, 0.9f, 255}, {64, -1, 16}};
  for (const Case& c : cases) EXPECT_EQ(e3d::bspGamma(c.byte, c.adjust), c.expected) << c.byte << " " << c.adjust;
}

TEST(BSP, PatchSubdividedOnceAtMidpoints) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(qd::readWholeFile(QUENDEL_SOURCE_DIR "/fuzz/loaders/bsp_corpus/good.bsp", bytes));
  const auto m = bsp::read(bytes.data(), bytes.size());
  ASSERT_TRUE(m);
  ASSERT_EQ(m->surfaces.size(), 1u);  // one texture, no lightmap
  const e3d::BSPSurfaceData& s = m->surfaces[0];
  ASSERT_EQ(s.vertices.size(), 4u + 25u);
  EXPECT_EQ(s.indices.size() / 3, 2u + 32u);
  ASSERT_EQ(m->faces.size(), 2u);
  EXPECT_EQ(m->faces[1].firstTriangle, 2u);
  EXPECT_EQ(m->faces[1].triangleCount, 32u);
  // Patch vertex (column x, row y) of the 5 x 5 grid; file (x, y, z) is engine (-y, z, x).
  auto at = [&](int x, int y) { return s.vertices[size_t(4 + y * 5 + x)].position; };
  struct Case {
    int x, y;
    float fileX, fileY, fileZ;
  };
  // Even places are control points; odd ones average their neighbours, rows after columns.
  const Case cases[] = {{0, 0, 64, 0, 32}, {4, 4, 128, 64, 32}, {2, 2, 96, 32, 48}, {1, 0, 80, 0, 32},
                        {1, 2, 80, 32, 40}, {2, 1, 96, 16, 40}, {1, 1, 80, 16, 36}};
  for (const Case& c : cases) {
    const float* p = at(c.x, c.y);
    EXPECT_FLOAT_EQ(p[0], -c.fileY) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p[1], c.fileZ) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p[2], c.fileX) << c.x << "," << c.y;
  }
  // Every face is collidable: the collider holds the drawn triangles.
  EXPECT_EQ(m->colliderTriangles.size(), s.indices.size());
}

}  // namespace
