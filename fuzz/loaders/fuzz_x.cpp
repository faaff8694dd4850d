// libFuzzer target over the X parser: any bytes are refused or parsed into a tree no
// deeper than its limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "loaders/x_model.h"

namespace {

int depth(const xfile::Object& o) {
  int d = 0;
  for (const xfile::Object& c : o.children) d = std::max(d, depth(c));
  return d + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto objects = xfile::parse(data, size);
  if (!objects) return 0;
  size_t numbers = 0;
  for (const xfile::Object& o : *objects) {
    if (depth(o) > xfile::kMaxDepth + 1) std::abort();
    numbers += o.numbers.size();
  }
  if (numbers > size) std::abort();
  return 0;
}
