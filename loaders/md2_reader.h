// The MD2 file reader: plain bytes in, the model's frames and triangles out. Kept apart
// from the entity so that it can be fuzzed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine3d/md2_data.h"

namespace md2 {

// Magic "IDP2", version 8, little-endian. Nothing in the file is trusted: a count or
// offset beyond the bytes, a triangle naming a vertex or texture coordinate that does
// not exist, no frames, more output vertices than a 16-bit index reaches or more packed
// vertices in all than kMaxPackedVertices give nullopt.
inline constexpr size_t kMaxPackedVertices = size_t(16) << 20;
std::optional<e3d::MD2Data> read(const uint8_t* data, size_t size);

}  // namespace md2
