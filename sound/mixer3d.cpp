// Placement of voices: volume and pan laws, distance attenuation, panning against the
// listener's orientation, and the Doppler shift.
#include <algorithm>
#include <cmath>

#include "sound/mixer.h"

namespace snd {
namespace {

Vec3 sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float length(const Vec3& v) { return std::sqrt(dot(v, v)); }

constexpr float kSpeedOfSound = 340.0f;  // metres per second

}  // namespace

void place3D(Voice& v, const Listener& l) {
  v.gain3D = 1;
  v.pan3D = 0;
  v.doppler = 1;
  if (!v.is3D) return;
  const float unitsPerMetre = l.distance > 1e-6f ? l.distance : 1e-6f;
  const Vec3 offset = sub(v.position3D, l.position);
  const float distance = length(offset);
  // Full volume within a metre; beyond, inverse distance scaled by the rolloff.
  const float metres = distance / unitsPerMetre;
  if (metres > 1) v.gain3D = 1.0f / (1.0f + std::max(l.rolloff, 0.0f) * (metres - 1.0f));
  if (distance < 1e-6f) return;
  // Left-handed: with +y up and +z forward, up x forward points right (+x).
  Vec3 right = cross(l.up, l.forward);
  const float rightLength = length(right);
  if (rightLength > 1e-6f) v.pan3D = std::clamp(dot(offset, right) / (rightLength * distance), -1.0f, 1.0f);
  // Speeds along the line from the source to the listener, in metres per second.
  const Vec3 toListener{-offset.x / distance, -offset.y / distance, -offset.z / distance};
  const float sourceSpeed = dot(v.velocity3D, toListener) / unitsPerMetre * l.doppler;
  const float listenerSpeed = -dot(l.velocity, toListener) / unitsPerMetre * l.doppler;
  const float towards = std::max(kSpeedOfSound - sourceSpeed, kSpeedOfSound * 0.1f);
  v.doppler = std::clamp((kSpeedOfSound + listenerSpeed) / towards, 0.1f, 10.0f);
}

void targetGains(const Voice& v, float& left, float& right) {
  if (v.state != Voice::Playing || v.paused) {
    left = right = 0;
    return;
  }
  const float gain = float(v.volume) / 255.0f * v.gain3D;
  // Balance law: centre plays both sides at full level; a side fades the other out.
  const float pan = v.is3D ? v.pan3D : v.pan >= 128 ? float(v.pan - 128) / 127.0f : float(v.pan - 128) / 128.0f;
  left = gain * std::min(1.0f, 1.0f - pan);
  right = gain * std::min(1.0f, 1.0f + pan);
}

}  // namespace snd
