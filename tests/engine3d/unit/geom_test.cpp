// The rotation recovered from a matrix, through each of its four branches, and the
// inverses. (The rotation and transform arithmetic against independent tables is
// checked by tests/engine3d/transform_tables.bas.)
#include <gtest/gtest.h>

#include "engine3d/geom.h"

namespace e3d {
namespace {

void expectSameRotation(const Quat& a, const Quat& b) {
  // q and -q are the same rotation
  float sign = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z < 0 ? -1.0f : 1.0f;
  EXPECT_NEAR(a.w, sign * b.w, 1e-5f);
  EXPECT_NEAR(a.x, sign * b.x, 1e-5f);
  EXPECT_NEAR(a.y, sign * b.y, 1e-5f);
  EXPECT_NEAR(a.z, sign * b.z, 1e-5f);
}

TEST(MatrixQuat, EveryBranchGivesBackTheRotation) {
  const Quat cases[] = {
      Quat(0.9f, 0.3f, -0.2f, 0.1f),   // positive trace
      Quat(0.1f, 0.9f, 0.3f, -0.2f),   // x largest
      Quat(0.1f, -0.3f, 0.9f, 0.2f),   // y largest
      Quat(-0.1f, 0.2f, -0.3f, 0.9f),  // z largest
      Quat(0.0f, 1.0f, 0.0f, 0.0f),    // half turns
      Quat(0.0f, 0.0f, 1.0f, 0.0f),
      Quat(0.0f, 0.0f, 0.0f, 1.0f),
  };
  for (const Quat& c : cases) {
    Quat q = c.normalized();
    expectSameRotation(matrixQuat(rotationMatrix(q)), q);
    // scale is dropped by the orthonormalisation, and so is any skew of i (k and the
    // plane of j and k decide the frame)
    Matrix m = rotationMatrix(q);
    Matrix scaled(m.i * 2.0f + m.j * 0.3f, m.j * 0.5f, m.k * 3.0f);
    expectSameRotation(matrixQuat(scaled), q);
  }
}

TEST(Inverse, UndoesMatrixAndTransform) {
  Matrix r = rotationMatrix(rotationQuat(0.3f, -1.2f, 2.0f));
  Matrix m(r.i * 2.0f, r.j * 0.25f, r.k * 5.0f);
  Transform t(m, Vector(3, -4, 12));
  Vector p(1.5f, -2.0f, 7.0f);
  Vector back = t.inverse() * (t * p);
  EXPECT_NEAR(back.x, p.x, 1e-4f);
  EXPECT_NEAR(back.y, p.y, 1e-4f);
  EXPECT_NEAR(back.z, p.z, 1e-4f);
  Matrix id = m * m.inverse();
  EXPECT_NEAR(id.i.x, 1, 1e-5f);
  EXPECT_NEAR(id.j.y, 1, 1e-5f);
  EXPECT_NEAR(id.k.z, 1, 1e-5f);
  EXPECT_NEAR(id.i.y, 0, 1e-5f);
  EXPECT_NEAR(id.k.x, 0, 1e-5f);
}

TEST(Constants, AreTheEngines) {
  EXPECT_EQ(kPi, 3.1415927f);
  EXPECT_EQ(kEpsilon, 1e-6f);
  EXPECT_EQ(kInfinity, 1e7f);
  EXPECT_EQ(kTwoPi, kPi * 2);
  EXPECT_EQ(kHalfPi, kPi / 2);
}

}  // namespace
}  // namespace e3d
