#include "bsp_loader.h"

#include "bsp_reader.h"
#include "engine3d/world.h"
#include "os/files.h"
#include "os/path_resolve.h"

namespace loaders {
namespace {

// The largest map read: well above the published maps (a few tens of megabytes), so
// that a hostile size is refused before it is read.
constexpr size_t kMaxFileSize = size_t(256) << 20;

std::string directoryOf(const std::string& file) {
  const size_t slash = file.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

e3d::BSPModel* loadBSP(e3d::World& world, const std::string& file, float gammaAdjust) {
  std::vector<uint8_t> bytes;
  if (!qd::readWholeFile(qd::resolvePath(file), bytes, kMaxFileSize)) return nullptr;
  std::optional<e3d::BSPData> data = bsp::read(bytes.data(), bytes.size());
  bytes = {};
  if (!data) return nullptr;
  e3d::TextureCache& textures = world.textures();
  const std::string saved = textures.texturePath();
  textures.setTexturePath(directoryOf(file));
  auto rep = std::make_shared<e3d::BSPRep>(world, std::move(*data), gammaAdjust);
  textures.setTexturePath(saved);
  return new e3d::BSPModel(world, std::move(rep));
}

}  // namespace loaders
