// The X loader: a file parsed by xfile::parse and built into engine3d entities.
#pragma once

#include <string>

#include "engine3d/entity.h"
#include "loader.h"

namespace loaders {

// A root Mesh holding the top-level meshes, with one child Mesh per frame (named after
// it); or null for a file that cannot be read or parsed, or whose data is out of range (a
// face naming a vertex that does not exist). Unless the mode is Static, animation sets
// become the frames' keys and the root an animator over the tree, and meshes with skin
// weights become skinned (a top-level one as a child of the root); Sequence mode reads
// no meshes.
e3d::Entity* loadX(e3d::World& world, const std::string& file, const std::string& folder, const e3d::Matrix& m,
                   LoadMode mode);

}  // namespace loaders
