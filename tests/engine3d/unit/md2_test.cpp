// MD2 models: the normal table against the shapes of real files, and the pose that the
// animation state gives (the loop's last stretch, a transition's blend).
#include <gtest/gtest.h>

#include <memory>

#include "engine3d/md2.h"
#include "engine3d/world.h"
#include "loaders/md2_reader.h"
#include "os/files.h"

namespace {

std::optional<e3d::MD2Data> readFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!qd::readWholeFile(path, bytes)) return std::nullopt;
  return md2::read(bytes.data(), bytes.size());
}

// Each vertex's table normal against the area-weighted normals of the triangles around
// it. With the table in the format's order the two agree closely on a smooth model; a
// table out of order would scatter them.
TEST(MD2, TableNormalsFollowTheSurfaceOfRealModels) {
  for (const char* name : {"sydney.md2", "faerie.md2"}) {
    auto data = readFile(std::string("/usr/share/assimp/models/MD2/") + name);
    ASSERT_TRUE(data) << name;
    const e3d::MD2Frame& f = data->frames[0];
    std::vector<e3d::Vector> sum(size_t(data->vertexCount));
    for (int t = 0; t < data->triangleCount(); ++t) {
      const uint16_t* v = &data->triangles[size_t(t) * 3];
      const e3d::Vector a = f.position(v[0]), b = f.position(v[1]), c = f.position(v[2]);
      // Clockwise seen from the front in the engine's left-handed axes.
      const e3d::Vector n = (b - a).cross(c - a);
      for (int k = 0; k < 3; ++k) sum[v[k]] += n;
    }
    // Output vertices that share a position share the surface around it.
    double agree = 0;
    int counted = 0;
    for (int i = 0; i < data->vertexCount; ++i) {
      if (sum[size_t(i)].length() == 0) continue;
      agree += e3d::md2Normal(f.normal(i)).dot(sum[size_t(i)].normalized());
      ++counted;
    }
    EXPECT_GT(agree / counted, 0.6) << name;
  }
}

// Two key frames of one vertex per frame: frame f puts every vertex at engine (0, 0, f).
std::shared_ptr<const e3d::MD2Data> ladder(int frames) {
  auto d = std::make_shared<e3d::MD2Data>();
  d->vertexCount = 1;
  d->uv = {0, 0};
  d->triangles = {0, 0, 0};
  for (int f = 0; f < frames; ++f) {
    e3d::MD2Frame frame;
    frame.scale = {1, 1, 1};
    frame.translate = {0, 0, float(f)};
    frame.packed = {0, 0, 0, 0};
    d->frames.push_back(frame);
  }
  return d;
}

float poseZ(const e3d::MD2Model& m) {
  e3d::Vector p, n;
  m.pose(0, p, n);
  return p.z;
}

TEST(MD2, LoopBlendsTheLastStretchBackIntoTheFirstFrame) {
  e3d::World world;
  auto* m = new e3d::MD2Model(world, ladder(10));
  m->animate(e3d::MD2Model::kLoop, 0.5f, 0, 4, 0);
  struct Case {
    int updates;
    float time, z;
  } cases[] = {{1, 0.5f, 0.5f}, {6, 3, 3}, {7, 3.5f, 1.5f}, {8, 0, 0}, {9, 0.5f, 0.5f}};
  int done = 0;
  for (const Case& c : cases) {
    for (; done < c.updates; ++done) m->animate(1.0f);
    EXPECT_FLOAT_EQ(m->time(), c.time) << c.updates;
    // From frame 3 half way towards frame 0, not frame 4.
    EXPECT_FLOAT_EQ(poseZ(*m), c.z) << c.updates;
  }
}

TEST(MD2, TransitionBlendsFromTheShownPoseIntoTheStartFrame) {
  e3d::World world;
  auto* m = new e3d::MD2Model(world, ladder(10));
  m->animate(e3d::MD2Model::kLoop, 0, 8, 8, 0);
  EXPECT_FLOAT_EQ(poseZ(*m), 8);
  m->animate(e3d::MD2Model::kLoop, 1, 2, 6, 4);
  const float want[] = {8, 6.5f, 5, 3.5f};
  for (float z : want) {
    EXPECT_FLOAT_EQ(m->time(), 2);
    EXPECT_NEAR(poseZ(*m), z, 1e-5f);
    m->animate(1.0f);
  }
  EXPECT_FALSE(m->animating() && m->time() == 2);
  EXPECT_FLOAT_EQ(m->time(), 3);
}

TEST(MD2, CopiesShareTheFramesAndStartStopped) {
  e3d::World world;
  auto* m = new e3d::MD2Model(world, ladder(3));
  m->animate(e3d::MD2Model::kLoop, 1, 0, 2, 0);
  std::unique_ptr<e3d::Entity> copy(m->copyTree());
  EXPECT_EQ(m->shareCount(), 2);
  EXPECT_FALSE(copy->asModel()->asMD2()->animating());
  copy.reset();
  EXPECT_EQ(m->shareCount(), 1);
}

}  // namespace
