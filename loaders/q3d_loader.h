// The Q3D loader: a model file read by q3d::read and built into engine3d entities.
#pragma once

#include <string>

#include "engine3d/entity.h"

namespace loaders {

// The root of the file's last top-level node as a new, unregistered Mesh with its
// descendants, or null: a file that cannot be opened or read, a root that is a bone, or
// a surface that would pass its vertex limit. Textures are looked up only in `folder`
// (the model's own, as given, with its separator; empty for the current folder).
e3d::Entity* loadQ3d(e3d::World& world, const std::string& file, const std::string& folder);

}  // namespace loaders
