// libFuzzer target: reads any bytes as a module image and links what it accepts
// against a small runtime table. Nothing may crash, read outside the input or write
// outside the code memory, whatever the image says.
//   build-fuzz/bin/fuzz_module -max_total_time=300 fuzz/core/corpus
#include <cstdint>
#include <string_view>

#include "abi/linker.h"
#include "abi/module_image.h"

namespace {
extern "C" void runtimeCommand() {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const qd::SymbolMap runtime = {
      {"_fmillisecs", reinterpret_cast<uintptr_t>(&runtimeCommand)},
      {"_fdelay", reinterpret_cast<uintptr_t>(&runtimeCommand)},
      {"__qdStrConst", reinterpret_cast<uintptr_t>(&runtimeCommand)},
  };
  auto image = qd::parseModuleImage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!image) return 0;
  // Alternate near and far placement so that the stub path is fuzzed too.
  qd::LinkOptions options;
  if (size % 2) options.placeHint = qd::kFarPlacement;
  qd::LinkResult linked = qd::linkModule(*image, runtime, options);
  qd::unloadModule(linked);
  return 0;
}
