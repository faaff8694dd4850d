// libFuzzer target over the Q3D reader: any bytes either are refused or read into a
// model; a model the writer accepts is written, and what it wrote must read back and
// write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "loaders/q3d_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<q3d::Model> model = q3d::read(data, size);
  if (!model) return 0;
  std::vector<uint8_t> first, second;
  std::string error;
  if (!q3d::write(*model, first, error)) return 0;
  const std::optional<q3d::Model> again = q3d::read(first.data(), first.size());
  if (!again || !q3d::write(*again, second, error) || second != first) std::abort();
  return 0;
}
