// The dispatch table and the loader matrices.
#include <algorithm>
#include <map>

#include "engine3d/world.h"
#include "loader.h"
#include "q3d_loader.h"
#include "tds_loader.h"
#include "x_loader.h"

namespace loaders {
namespace {

// The cast to unsigned char keeps tolower defined for bytes above 127.
std::string lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// A loader reads the file named as given, textures beside it in `folder`, converting by
// `m` (the Q3D loader does not convert).
using LoadFn = e3d::Entity* (*)(e3d::World&, const std::string& file, const std::string& folder,
                                const e3d::Matrix& m, LoadMode mode);

// Fits the Q3D loader to LoadFn, dropping the matrix and mode.
e3d::Entity* q3dLoad(e3d::World& w, const std::string& file, const std::string& folder, const e3d::Matrix&,
                     LoadMode) {
  return loadQ3d(w, file, folder);
}

struct Loader {
  const char* extension;
  LoadFn load;
};
// Searched in order against the lower-cased extension.
constexpr Loader kLoaders[] = {{"x", loadX}, {"3ds", load3ds}, {"q3d", q3dLoad}};

struct Matrices {
  // ~0u matches no open count, so the first call builds the table.
  unsigned world = ~0u;
  std::map<std::string, e3d::Matrix> table;
};

std::map<std::string, e3d::Matrix>& matrices() {
  static Matrices m;
  // When the world's open count changes, the table returns to its defaults, dropping every matrix
  // set before.
  if (m.world != e3d::World::openCount()) {
    m.world = e3d::World::openCount();
    m.table = {{"x", e3d::Matrix()}, {"3ds", e3d::Matrix({1, 0, 0}, {0, 0, 1}, {0, 1, 0})}};
  }
  return m.table;
}

}  // namespace

void setLoaderMatrix(const std::string& extension, const e3d::Matrix& m) { matrices()[extension] = m; }

e3d::Matrix loaderMatrix(const std::string& extension) {
  // An unknown extension is inserted as the identity and returned.
  return matrices().try_emplace(lowered(extension), e3d::Matrix()).first->second;
}

e3d::Entity* loadModel(e3d::World& world, const std::string& file, LoadMode mode) {
  const std::string name = lowered(file);
  // The last dot decides, so "Tank.Old.3DS" chooses "3ds".
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return nullptr;
  const std::string extension = name.substr(dot + 1);
  const auto* loader = std::find_if(std::begin(kLoaders), std::end(kLoaders),
                                    [&](const Loader& l) { return extension == l.extension; });
  if (loader == std::end(kLoaders)) return nullptr;
  const e3d::Matrix m = loaderMatrix(extension);
  const size_t slash = file.find_last_of("/\\");
  // The folder keeps its trailing separator: "maps/tank.x" gives "maps/"; a bare name gives "".
  const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  return loader->load(world, file, folder, m, mode);
}

}  // namespace loaders
