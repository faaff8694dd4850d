// The BSP map reader: plain bytes in, the map's surfaces, tree, visibility and collider
// out. Kept apart from the entity so that it can be fuzzed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine3d/bsp_data.h"

namespace bsp {

// Magic "IBSP", version 46, little-endian, 17 lump entries after the header. Nothing in
// the file is trusted: a lump outside the file or overlapping another, a count or offset
// beyond its lump, an index to a vertex, texture, lightmap, plane, node, leaf or face
// that does not exist, or a patch grid that is not odd-sized or too large gives nullopt.
std::optional<e3d::BSPData> read(const uint8_t* data, size_t size);

}  // namespace bsp
