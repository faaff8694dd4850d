// The 3D value types, binding for the whole engine: Vector, Quat, Matrix and
// Transform in single precision, a left-handed system (+x right, +y up, +z forward),
// w-first unit quaternions that map v to conj(q)*(0,v)*q, and the engine's constants.
// Temporaries are plain values on the stack: nothing here touches the heap.
#pragma once

#include <algorithm>
#include <cmath>

namespace e3d {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = kPi * 2.0f;
inline constexpr float kHalfPi = kPi * 0.5f;
inline constexpr float kQuarterPi = kPi * 0.25f;
inline constexpr float kEpsilon = 1e-6f;
inline constexpr float kInfinity = 10000000.0f;
// Degrees at the command level; these factors convert them.
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

struct Vector {
  float x = 0, y = 0, z = 0;

  Vector() = default;
  constexpr Vector(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

  Vector operator-() const { return {-x, -y, -z}; }
  Vector operator+(const Vector& b) const { return {x + b.x, y + b.y, z + b.z}; }
  Vector operator-(const Vector& b) const { return {x - b.x, y - b.y, z - b.z}; }
  Vector operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector& operator+=(const Vector& b) { return *this = *this + b; }
  Vector& operator-=(const Vector& b) { return *this = *this - b; }
  Vector& operator*=(float s) { return *this = *this * s; }
  bool operator==(const Vector&) const = default;

  // Component-wise product and quotient (scales).
  Vector scaled(const Vector& b) const { return {x * b.x, y * b.y, z * b.z}; }
  Vector divided(const Vector& b) const { return {x / b.x, y / b.y, z / b.z}; }

  float dot(const Vector& b) const { return x * b.x + y * b.y + z * b.z; }
  Vector cross(const Vector& b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  float distance(const Vector& b) const { return (*this - b).length(); }
  // Divides by the length, with no guard: a zero vector gives NaNs.
  Vector normalized() const { return *this / length(); }
  void normalize() { *this = normalized(); }
};

struct Quat {
  float w = 1, x = 0, y = 0, z = 0;

  Quat() = default;
  constexpr Quat(float qw, float qx, float qy, float qz) : w(qw), x(qx), y(qy), z(qz) {}
  Quat(float qw, const Vector& v) : w(qw), x(v.x), y(v.y), z(v.z) {}

  Vector v() const { return {x, y, z}; }
  // The Hamilton product: w = a.w*b.w - a.v.b.v, v = a.w*b.v + b.w*a.v + a.v x b.v.
  Quat operator*(const Quat& b) const {
    Vector av = v(), bv = b.v();
    return Quat(w * b.w - av.dot(bv), bv * w + av * b.w + av.cross(bv));
  }
  Quat conjugate() const { return {w, -x, -y, -z}; }
  float length() const { return std::sqrt(w * w + x * x + y * y + z * z); }
  // Divided by the four-component length, no guard.
  Quat normalized() const {
    float l = length();
    return {w / l, x / l, y / l, z / l};
  }
  bool operator==(const Quat&) const = default;
};

struct Matrix {
  // The basis vectors: the matrix maps p to i*p.x + j*p.y + k*p.z.
  Vector i{1, 0, 0}, j{0, 1, 0}, k{0, 0, 1};

  Matrix() = default;
  constexpr Matrix(const Vector& mi, const Vector& mj, const Vector& mk) : i(mi), j(mj), k(mk) {}

  Vector operator*(const Vector& p) const { return i * p.x + j * p.y + k * p.z; }
  Matrix operator*(const Matrix& b) const { return {*this * b.i, *this * b.j, *this * b.k}; }
  bool operator==(const Matrix&) const = default;

  float determinant() const { return i.dot(j.cross(k)); }
  // The cofactor matrix (the inverse transposed, times the determinant): maps normals.
  Matrix cofactor() const { return {j.cross(k), k.cross(i), i.cross(j)}; }
  Matrix transposed() const { return {{i.x, j.x, k.x}, {i.y, j.y, k.y}, {i.z, j.z, k.z}}; }
  // The adjugate divided by the determinant, with no guard against a zero determinant.
  Matrix inverse() const {
    Matrix adjugate = cofactor().transposed();
    float d = determinant();
    return {adjugate.i / d, adjugate.j / d, adjugate.k / d};
  }
  // k normalised, i = normalise(j x k), j = k x i: the nearest rotation, for matrixQuat.
  Matrix orthonormalized() const {
    Vector nk = k.normalized();
    Vector ni = j.cross(nk).normalized();
    return {ni, nk.cross(ni), nk};
  }
};

struct Transform {
  Matrix m;
  Vector v;  // the position

  Transform() = default;
  Transform(const Matrix& tm, const Vector& tv) : m(tm), v(tv) {}

  Vector operator*(const Vector& p) const { return m * p + v; }  // a point
  Transform operator*(const Transform& b) const { return {m * b.m, m * b.v + v}; }
  Transform inverse() const {
    Matrix inv = m.inverse();
    return {inv, -(inv * v)};
  }
  bool operator==(const Transform&) const = default;
};

// An axis-aligned box; empty (min above max) until a point is added.
struct Box {
  Vector min{kInfinity, kInfinity, kInfinity}, max{-kInfinity, -kInfinity, -kInfinity};
  bool empty() const { return min.x > max.x; }
  Vector size() const { return empty() ? Vector() : max - min; }
  Vector centre() const { return (min + max) * 0.5f; }
  void add(const Vector& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  // Touching boxes overlap.
  bool overlaps(const Box& b) const {
    return min.x <= b.max.x && b.min.x <= max.x && min.y <= b.max.y && b.min.y <= max.y && min.z <= b.max.z &&
           b.min.z <= max.z;
  }
  // The box around the eight corners carried by t.
  Box transformed(const Transform& t) const;
};

// The matrix of a rotation (the mapping v -> conj(q)*(0,v)*q).
Matrix rotationMatrix(const Quat& q);
// Euler angles in radians to a rotation: q = R*P*Y, so a vector is rolled about z, then
// pitched about x, then yawed about y.
Quat rotationQuat(float pitch, float yaw, float roll);
// The rotation of a matrix, made orthonormal first (scale and skew are dropped).
Quat matrixQuat(const Matrix& m);
// v rotated by q: conj(q)*(0,v)*q.
inline Vector rotate(const Quat& q, const Vector& v) { return rotationMatrix(q) * v; }

// Euler angles of a rotation, in degrees.
float quatPitch(const Quat& q);
float quatYaw(const Quat& q);
float quatRoll(const Quat& q);

// Yaw and pitch, in radians, of a direction (as PointEntity and VectorYaw read them).
inline float vectorYaw(const Vector& d) { return -std::atan2(d.x, d.z); }
inline float vectorPitch(const Vector& d) { return -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)); }

}  // namespace e3d
