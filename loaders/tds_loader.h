// The 3DS loader: a file read by tds::read and built into engine3d entities.
#pragma once

#include <string>

#include "engine3d/entity.h"
#include "loader.h"

namespace loaders {

// A root Mesh with one child Mesh per triangle object (re-parented as the keyframer's
// node hierarchy says), brushes from the materials, textures from `folder`; or null for
// a file that cannot be read or is refused by the reader. `m` converts file axes into
// the engine's; with a mirroring m the winding turns. Unless the mode is Static, the
// keyframer's tracks become the nodes' keys and the root (of a file with a keyframer)
// an animator over the tree. In Sequence mode no geometry or material is read.
e3d::Entity* load3ds(e3d::World& world, const std::string& file, const std::string& folder, const e3d::Matrix& m,
                     LoadMode mode);

}  // namespace loaders
