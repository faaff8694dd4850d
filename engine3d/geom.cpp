#include "geom.h"

namespace e3d {

Matrix rotationMatrix(const Quat& q) {
  float w = q.w, x = q.x, y = q.y, z = q.z;
  return {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
          {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
          {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
}

Quat rotationQuat(float pitch, float yaw, float roll) {
  Quat r(std::cos(-roll / 2), 0, 0, std::sin(-roll / 2));
  Quat p(std::cos(-pitch / 2), std::sin(-pitch / 2), 0, 0);
  Quat y(std::cos(yaw / 2), 0, std::sin(yaw / 2), 0);
  return r * p * y;
}

// The standard extraction, consistent with rotationMatrix: the trace branch when the
// trace is positive, otherwise the branch of the largest diagonal element.
Quat matrixQuat(const Matrix& source) {
  Matrix m = source.orthonormalized();
  const Vector &i = m.i, &j = m.j, &k = m.k;
  float t = i.x + j.y + k.z;
  if (t > kEpsilon) {
    float s = std::sqrt(t + 1) * 2;
    return {s / 4, (k.y - j.z) / s, (i.z - k.x) / s, (j.x - i.y) / s};
  }
  if (j.y < i.x && k.z < i.x) {
    float s = std::sqrt(1 + i.x - j.y - k.z) * 2;
    return {(k.y - j.z) / s, s / 4, (i.y + j.x) / s, (i.z + k.x) / s};
  }
  if (j.y > k.z) {
    float s = std::sqrt(1 + j.y - k.z - i.x) * 2;
    return {(i.z - k.x) / s, (i.y + j.x) / s, s / 4, (j.z + k.y) / s};
  }
  float s = std::sqrt(1 + k.z - j.y - i.x) * 2;
  return {(j.x - i.y) / s, (i.z + k.x) / s, (j.z + k.y) / s, s / 4};
}

// k.y = 2(yz + wx), k.x = 2(xz - wy), k.z = 1 - 2(x² + y²), i.y = 2(xy - wz),
// j.y = 1 - 2(x² + z²): the matrix formulas written with the quaternion.
float quatPitch(const Quat& q) {
  float kx = 2 * (q.x * q.z - q.w * q.y), ky = 2 * (q.w * q.x + q.z * q.y), kz = 1 - 2 * (q.x * q.x + q.y * q.y);
  return -std::atan2(ky, std::sqrt(kx * kx + kz * kz)) * kRadToDeg;
}

float quatYaw(const Quat& q) {
  float kx = 2 * (q.z * q.x - q.y * q.w), kz = 1 - 2 * (q.x * q.x + q.y * q.y);
  return -std::atan2(kx, kz) * kRadToDeg;
}

float quatRoll(const Quat& q) {
  float iy = 2 * (q.x * q.y - q.w * q.z), jy = 1 - 2 * (q.x * q.x + q.z * q.z);
  return std::atan2(iy, jy) * kRadToDeg;
}

Box Box::transformed(const Transform& t) const {
  Box out;
  for (int corner = 0; corner < 8; ++corner)
    out.add(t * Vector(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z));
  return out;
}

}  // namespace e3d
