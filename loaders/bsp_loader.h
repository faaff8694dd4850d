// LoadBSP's file step: a BSP map read into a new, unregistered BSP model.
#pragma once

#include <string>

#include "engine3d/bsp.h"

namespace loaders {

// Null for a file that cannot be read or is not a valid BSP of version 46 (bsp::read).
// Textures are looked for first in the map's own directory.
e3d::BSPModel* loadBSP(e3d::World& world, const std::string& file, float gammaAdjust);

}  // namespace loaders
