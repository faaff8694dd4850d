// gxLight: a light of the 3D scene device. Types 1 directional, 2 point, 3 spot. A point
// or spot light is attenuated by 1 / (a0 + a1 d + a2 d^2) with a0 = 0, a1 = 0.001 and
// a2 = 0 until a range r sets a1 = 1/r; the range cut-off itself stays at the largest
// finite value, so no light is ever cut off by distance.
#pragma once

#include <cstdint>

class gxLight {
 public:
  enum Type { kDirectional = 1, kPoint = 2, kSpot = 3 };
  static constexpr float kLargestRange = 1.8446743e19f;  // the bit pattern 0x5F7FFFFF

  int type() const { return type_; }
  void setColor(const float rgb[3]);
  void setRange(float range);
  void setPosition(const float position[3]);
  void setDirection(const float direction[3]);
  // Full cone angles in radians: inside `inner` the light is full, outside `outer` dark.
  void setConeAngles(float inner, float outer);

  // The record (read by the scene; a version counts the changes).
  const float* diffuse() const { return diffuse_; }
  const float* specular() const { return specular_; }
  const float* position() const { return position_; }
  const float* direction() const { return direction_; }
  float range() const { return range_; }
  float attenuation(int i) const { return attenuation_[i]; }
  float theta() const { return theta_; }
  float phi() const { return phi_; }
  float falloff() const { return falloff_; }
  uint32_t version() const { return version_; }

 private:
  friend class gxScene;
  explicit gxLight(int type);

  int type_;
  float diffuse_[4] = {1, 1, 1, 1};
  float specular_[4] = {1, 1, 1, 1};
  float position_[3] = {0, 0, 0};
  float direction_[3] = {0, 0, 1};
  float range_ = kLargestRange;
  float attenuation_[3] = {0, 0.001f, 0};
  float falloff_ = 1;
  float theta_ = 0, phi_ = 1.5707964f;
  uint32_t version_ = 1;
};
