// Every offset and count is checked against the bytes before it is used; the sizes are
// computed in 64 bits so that no product of counts can wrap.
#include "md2_reader.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace md2 {
namespace {

constexpr size_t kHeaderSize = 68;
constexpr size_t kFrameHeaderSize = 40;  // scale, translate, 16-byte name

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // True when count records of `each` bytes at offset lie inside the file.
  bool holds(int64_t offset, int64_t count, int64_t each) const {
    return offset >= 0 && count >= 0 && uint64_t(offset) <= size_ && uint64_t(count) * uint64_t(each) <= size_ - uint64_t(offset);
  }
  int32_t i32(size_t at) const { return int32_t(u16(at) | uint32_t(u16(at + 2)) << 16); }
  uint16_t u16(size_t at) const { return uint16_t(data_[at] | data_[at + 1] << 8); }
  int16_t s16(size_t at) const { return int16_t(u16(at)); }
  float f32(size_t at) const {
    const uint32_t bits = uint32_t(i32(at));
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  uint8_t u8(size_t at) const { return data_[at]; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// A file (x, y, z) in engine order (y, z, x).
e3d::Vector engineOrder(float x, float y, float z) { return {y, z, x}; }

}  // namespace

std::optional<e3d::MD2Data> read(const uint8_t* data, size_t size) {
  const Bytes b(data, size);
  if (size < kHeaderSize) return std::nullopt;
  int32_t h[17];
  for (int i = 0; i < 17; ++i) h[i] = b.i32(size_t(i) * 4);
  static constexpr uint8_t kMagic[4] = {'I', 'D', 'P', '2'};
  if (std::memcmp(data, kMagic, 4) != 0 || h[1] != 8) return std::nullopt;
  const int32_t skinWidth = h[2], skinHeight = h[3], frameSize = h[4];
  const int32_t vertices = h[6], coords = h[7], triangles = h[8], frames = h[10];
  const int32_t coordsAt = h[12], trianglesAt = h[13], framesAt = h[14];
  if (frames <= 0 || vertices < 0 || frameSize < 0 || int64_t(frameSize) < int64_t(kFrameHeaderSize) + int64_t(vertices) * 4)
    return std::nullopt;
  if (!b.holds(coordsAt, coords, 4) || !b.holds(trianglesAt, triangles, 12) || !b.holds(framesAt, frames, frameSize))
    return std::nullopt;

  e3d::MD2Data m;
  // Each distinct (vertex, coordinate) pair met corner by corner gets the next number.
  std::unordered_map<uint32_t, uint16_t> outputs;
  std::vector<int32_t> source;  // the file vertex of each output vertex
  m.triangles.reserve(size_t(triangles) * 3);
  static constexpr int kOrder[3] = {0, 2, 1};  // the file's winding turned round
  for (int32_t t = 0; t < triangles; ++t) {
    const size_t at = size_t(trianglesAt) + size_t(t) * 12;
    uint16_t out[3];
    for (int corner = 0; corner < 3; ++corner) {
      const uint16_t v = b.u16(at + size_t(corner) * 2), c = b.u16(at + 6 + size_t(corner) * 2);
      if (v >= vertices || c >= coords) return std::nullopt;
      const auto [it, added] = outputs.try_emplace(uint32_t(v) << 16 | c, uint16_t(source.size()));
      if (added) {
        if (source.size() > 0xFFFF) return std::nullopt;
        source.push_back(v);
        const size_t st = size_t(coordsAt) + size_t(c) * 4;
        // A skin of no width or height gives coordinate 0 rather than a division by 0.
        m.uv.push_back(skinWidth ? float(b.s16(st)) / float(skinWidth) : 0.0f);
        m.uv.push_back(skinHeight ? float(b.s16(st + 2)) / float(skinHeight) : 0.0f);
      }
      out[corner] = it->second;
    }
    for (int corner : kOrder) m.triangles.push_back(out[corner]);
  }
  m.vertexCount = int(source.size());
  if (uint64_t(m.vertexCount) * uint64_t(frames) > kMaxPackedVertices) return std::nullopt;

  m.frames.resize(size_t(frames));
  for (int32_t f = 0; f < frames; ++f) {
    const size_t at = size_t(framesAt) + size_t(f) * size_t(frameSize);
    e3d::MD2Frame& frame = m.frames[size_t(f)];
    frame.scale = engineOrder(b.f32(at), b.f32(at + 4), b.f32(at + 8));
    frame.translate = engineOrder(b.f32(at + 12), b.f32(at + 16), b.f32(at + 20));
    frame.packed.resize(size_t(m.vertexCount) * 4);
    for (int o = 0; o < m.vertexCount; ++o) {
      const size_t p = at + kFrameHeaderSize + size_t(source[size_t(o)]) * 4;
      uint8_t* to = &frame.packed[size_t(o) * 4];
      to[0] = b.u8(p + 1), to[1] = b.u8(p + 2), to[2] = b.u8(p), to[3] = b.u8(p + 3);
      const e3d::Vector v = frame.position(o);
      m.boxMin = {std::min(m.boxMin.x, v.x), std::min(m.boxMin.y, v.y), std::min(m.boxMin.z, v.z)};
      m.boxMax = {std::max(m.boxMax.x, v.x), std::max(m.boxMax.y, v.y), std::max(m.boxMax.z, v.z)};
    }
  }
  return m;
}

}  // namespace md2
