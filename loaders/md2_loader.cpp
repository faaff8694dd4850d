#include "md2_loader.h"

#include "md2_reader.h"
#include "os/files.h"
#include "os/path_resolve.h"

namespace loaders {
namespace {

// MD2 files are small (the format's own limits keep them under a few megabytes); a
// larger file is refused before it is read.
constexpr size_t kMaxFileSize = size_t(64) << 20;

}  // namespace

e3d::MD2Model* loadMD2(e3d::World& world, const std::string& file) {
  std::vector<uint8_t> bytes;
  if (!qd::readWholeFile(qd::resolvePath(file), bytes, kMaxFileSize)) return nullptr;
  std::optional<e3d::MD2Data> data = md2::read(bytes.data(), bytes.size());
  if (!data) return nullptr;
  return new e3d::MD2Model(world, std::make_shared<const e3d::MD2Data>(std::move(*data)));
}

}  // namespace loaders
