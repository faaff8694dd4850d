// libFuzzer target over the 3DS reader: any bytes are refused or read into objects whose
// faces and material groups name only what exists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "loaders/tds_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<tds::File> f = tds::read(data, size);
  if (!f) return 0;
  for (const tds::Object& o : f->objects) {
    for (const auto& face : o.faces)
      for (uint16_t v : face)
        if (v >= o.vertices.size()) std::abort();
    for (const tds::Group& g : o.groups)
      for (uint16_t face : g.faces)
        if (face >= o.faces.size()) std::abort();
    if (!o.uv.empty() && o.uv.size() != o.vertices.size()) std::abort();
  }
  return 0;
}
