// LoadMD2's file step: an MD2 file read into a new, unregistered MD2 model.
#pragma once

#include <string>

#include "engine3d/md2.h"

namespace loaders {

// Null for a file that cannot be read or is not an MD2 version 8 file (md2::read).
e3d::MD2Model* loadMD2(e3d::World& world, const std::string& file);

}  // namespace loaders
