// The model loaders' dispatch: a file's extension chooses the loader and the loader
// matrix (the conversion for files of that type).
#pragma once

#include <string>

#include "engine3d/entity.h"

namespace loaders {

// What a load is for: LoadAnimMesh keeps the hierarchy and animation, LoadMesh flattens
// it afterwards, LoadAnimSeq takes a sequence from it.
enum class LoadMode { Animated = 0, Static = 1, Sequence = 2 };

// The loaded model's root, not registered (the caller registers or frees it), or null
// for a name without an extension, an extension no loader reads, or a failed load. The
// lower-cased name only chooses the loader and its matrix; the file is opened by the
// name as given (through the path resolver, whose case fallback applies).
e3d::Entity* loadModel(e3d::World& world, const std::string& file, LoadMode mode);

// LoaderMatrix: the extension's conversion (basis vectors i, j, k; no translation). The
// table is per world: each new world starts from the defaults ("x" the identity, "3ds"
// y and z exchanged); an extension without an entry gets the identity when first used.
void setLoaderMatrix(const std::string& extension, const e3d::Matrix& m);
e3d::Matrix loaderMatrix(const std::string& extension);

}  // namespace loaders
