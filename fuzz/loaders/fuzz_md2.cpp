// libFuzzer target over the MD2 reader: any bytes are refused or read into frames whose
// triangles name only existing output vertices and whose packed vertices cover them all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "loaders/md2_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<e3d::MD2Data> m = md2::read(data, size);
  if (!m) return 0;
  if (m->frames.empty() || m->uv.size() != size_t(m->vertexCount) * 2) std::abort();
  for (uint16_t v : m->triangles)
    if (v >= m->vertexCount) std::abort();
  for (const e3d::MD2Frame& f : m->frames)
    if (f.packed.size() != size_t(m->vertexCount) * 4) std::abort();
  return 0;
}
