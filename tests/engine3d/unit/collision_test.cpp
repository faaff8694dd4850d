// The mesh collider against plain loops over every triangle: its tree must find the
// same nearest hit as testing them all, and MeshesIntersect the same answer as testing
// every pair; and the acceptance rule of the swept tests at the edge of 0.001.
#include <gtest/gtest.h>

#include <random>

#include "engine3d/collision_mesh.h"
#include "engine3d/mesh.h"
#include "engine3d/world.h"

namespace e3d {
namespace {

// A soup of small random triangles in a 100-unit cube, dealt out over the surfaces.
void buildSoup(MeshGeometry& g, std::mt19937& random, int count, int surfaces) {
  std::uniform_real_distribution<float> place(-50, 50), size(-3, 3);
  for (int i = 0; i < surfaces; ++i) g.createSurface(Brush());
  for (int i = 0; i < count; ++i) {
    Surface* s = g.surface(i % surfaces);
    const Vector c(place(random), place(random), place(random));
    const int first = s->countVertices();
    for (int k = 0; k < 3; ++k) s->addVertex(c + Vector(size(random), size(random), size(random)), 0, 0);
    s->addTriangle(first, first + 1, first + 2);
  }
}

Vector corner(const Surface& s, int triangle, int k) { return s.coords(s.triangleVertex(triangle, k)); }

TEST(MeshCollider, FindsWhatTestingEveryTriangleFinds) {
  std::mt19937 random(7);
  MeshGeometry g;
  buildSoup(g, random, 3000, 2);
  const Transform placed(rotationMatrix(rotationQuat(0.3f, 1.1f, -0.4f)) * Matrix({2, 0, 0}, {0, 1, 0}, {0, 0, 0.5f}),
                         {5, -3, 8});
  std::uniform_real_distribution<float> start(-60, 60), move(-30, 30), radius(0, 2);
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    const Line line{{start(random), start(random), start(random)}, {move(random), move(random), move(random)}};
    const float r = i % 4 ? radius(random) : 0;
    Collision fast, slow;
    uint64_t examined = 0;
    const bool fastHit = g.collider().collide(line, r, fast, placed, examined);
    bool slowHit = false;
    for (const auto& s : g.surfaces())
      for (int t = 0; t < s->countTriangles(); ++t)
        if (slow.triangleHit(line, r, placed * corner(*s, t, 0), placed * corner(*s, t, 1), placed * corner(*s, t, 2))) {
          slowHit = true;
          slow.surface = s->handle(), slow.triangle = t;
        }
    ASSERT_EQ(fastHit, slowHit) << "sweep " << i;
    EXPECT_LT(examined, 3000u) << "sweep " << i;
    if (!slowHit) continue;
    ++hits;
    EXPECT_EQ(fast.time, slow.time) << "sweep " << i;
    EXPECT_EQ(fast.surface, slow.surface) << "sweep " << i;
    EXPECT_EQ(fast.triangle, slow.triangle) << "sweep " << i;
  }
  EXPECT_GT(hits, 20);
}

TEST(MeshCollider, IsBuiltAgainOnlyAfterAChange) {
  MeshGeometry g;
  buildCube(g);
  const MeshCollider* first = &g.collider();
  EXPECT_EQ(&g.collider(), first);
  EXPECT_EQ(first->countTriangles(), 12);
  g.surface(0)->setCoords(0, {-5, 0, 0});
  EXPECT_EQ(g.collider().box().min.x, -5);
  g.surface(0)->clear(true, false);  // triangles left pointing at no vertices
  EXPECT_EQ(g.collider().countTriangles(), 0);
}

// Whether segment (p, q) crosses triangle c, worked out with barycentric coordinates.
bool segmentCrosses(const Vector& p, const Vector& q, const Vector* c) {
  const Vector e1 = c[1] - c[0], e2 = c[2] - c[0], d = q - p;
  const Vector h = d.cross(e2);
  const float det = e1.dot(h);
  if (std::fabs(det) < 1e-9f) return false;
  const Vector s = p - c[0];
  const float u = s.dot(h) / det;
  const Vector qv = s.cross(e1);
  const float v = d.dot(qv) / det, t = e2.dot(qv) / det;
  return u >= 0 && v >= 0 && u + v <= 1 && t >= 0 && t <= 1;
}

TEST(MeshCollider, IntersectsAsEveryPairSays) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> offset(-6, 6), angle(-3, 3);
  MeshGeometry a, b;
  std::mt19937 soupA(1), soupB(2);
  buildSoup(a, soupA, 60, 1);
  buildSoup(b, soupB, 60, 1);
  const Transform tenth(Matrix({0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}), {});
  a.transform(tenth);
  b.transform(tenth);
  const Surface& sa = *a.surface(0);
  const Surface& sb = *b.surface(0);
  int met = 0;
  for (int i = 0; i < 200; ++i) {
    const Transform t(rotationMatrix(rotationQuat(angle(random), angle(random), angle(random))),
                      {offset(random), offset(random), offset(random)});
    bool slow = false;
    for (int i1 = 0; i1 < sa.countTriangles() && !slow; ++i1)
      for (int i2 = 0; i2 < sb.countTriangles() && !slow; ++i2) {
        const Vector pa[3] = {t * corner(sa, i1, 0), t * corner(sa, i1, 1), t * corner(sa, i1, 2)};
        const Vector pb[3] = {corner(sb, i2, 0), corner(sb, i2, 1), corner(sb, i2, 2)};
        for (int k = 0; k < 3 && !slow; ++k)
          slow = segmentCrosses(pa[k], pa[(k + 1) % 3], pb) || segmentCrosses(pb[k], pb[(k + 1) % 3], pa);
      }
    EXPECT_EQ(a.collider().intersects(b.collider(), t), slow) << "placement " << i;
    met += slow;
  }
  EXPECT_GT(met, 10);
  EXPECT_LT(met, 190);
}

// A sphere of radius 1 moving 10 towards the plane z = 10 (face -z of a triangle), from
// a start the given distance in front of where it touches: up to 0.001 behind it is
// still met (at a time a little below 0); further behind it is not.
TEST(Collision, StartMayBeAThousandthBehindTheContact) {
  const Vector a(-5, 5, 10), b(5, 5, 10), c(5, -5, 10);
  const struct {
    float gap;
    bool hit;
  } cases[] = {{0.5f, true}, {0, true}, {-0.0009f, true}, {-0.0011f, false}, {-0.5f, false}};
  for (const auto& k : cases) {
    Collision result;
    const Line line{{0, 0, 9 - k.gap}, {0, 0, 10}};
    EXPECT_EQ(result.triangleHit(line, 1, a, b, c), k.hit) << "gap " << k.gap;
    if (k.hit) {
      EXPECT_NEAR(result.time, k.gap / 10, 1e-6) << "gap " << k.gap;
    }
  }
}

// Corners are met as the ends of their edges: head on at a corner the normal points from
// the corner to the centre.
TEST(Collision, CornerNormalPointsFromTheCorner) {
  Collision result;
  const Vector a(0, 0, 0), b(0, 10, 0), c(10, 0, 0);
  const Vector dir = Vector(1, 1, 1).normalized();
  const Line line{dir * -5, dir * 10};
  ASSERT_TRUE(result.triangleHit(line, 1, a, b, c));
  EXPECT_NEAR(result.time, 0.4f, 1e-5);
  EXPECT_NEAR(result.normal.x, -dir.x, 1e-5);
  EXPECT_NEAR(result.normal.y, -dir.y, 1e-5);
  EXPECT_NEAR(result.normal.z, -dir.z, 1e-5);
}

}  // namespace
}  // namespace e3d
