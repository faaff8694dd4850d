#include "host_link.h"

namespace qd {

SymbolMap runtimeSymbolMap(RuntimeService& service) {
  SymbolMap map;
  // A later signature with the same link name replaces an earlier one.
  while (const char* signature = service.nextSymbol())
    map[linkNameOf(signature)] = static_cast<uintptr_t>(service.symbolValue(signature));
  return map;
}

LinkResult linkImage(const std::string& imageBytes, RuntimeService& service, const LinkOptions& options) {
  SymbolMap runtime = runtimeSymbolMap(service);
  std::optional<ModuleImage> image = parseModuleImage(imageBytes);
  if (!image) return {};
  return linkModule(*image, runtime, options);
}

}  // namespace qd
