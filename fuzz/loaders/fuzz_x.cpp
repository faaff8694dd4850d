// libFuzzer target over the X parser and what the loader takes from its tree: any bytes
// (text, binary or compressed) are refused or parsed into a tree no deeper than its
// limit; its animation sets give keys of the right kinds at times from 0 up, and every
// mesh's skin weights name only vertices the mesh has, with weights above 0.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "loaders/x_animation.h"
#include "loaders/x_model.h"

namespace {

int depth(const xfile::Object& o) {
  int d = 0;
  for (const xfile::Object& c : o.children) d = std::max(d, depth(c));
  return d + 1;
}

// Every Mesh of the tree, its vertex count the first number as the loader reads it.
void meshes(const xfile::Object& o) {
  if (o.type == "Mesh" && !o.numbers.empty() && o.numbers[0] >= 0 && o.numbers[0] < 1e9) {
    const size_t count = size_t(o.numbers[0]);
    for (const xfile::SkinWeights& s : xfile::skinWeights(o, count)) {
      if (s.frame.empty() || s.vertices.size() != s.weights.size()) std::abort();
      for (size_t i = 0; i < s.vertices.size(); ++i)
        if (s.vertices[i] >= count || !(s.weights[i] > 0) || !std::isfinite(s.weights[i])) std::abort();
      for (float m : s.offset)
        if (!std::isfinite(m)) std::abort();
    }
  }
  for (const xfile::Object& c : o.children) meshes(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto objects = xfile::parse(data, size);
  if (!objects) return 0;
  size_t numbers = 0;
  for (const xfile::Object& o : *objects) {
    if (depth(o) > xfile::kMaxDepth + 1) std::abort();
    numbers += o.numbers.size();
    meshes(o);
  }
  // A compressed file may hold more numbers than its own bytes, never more than it
  // inflates to.
  const bool compressed = std::memcmp(data + 8, "tzip", 4) == 0 || std::memcmp(data + 8, "bzip", 4) == 0;
  if (numbers > (compressed ? 16 + xfile::kMaxInflated : size)) std::abort();
  for (const xfile::Animation& a : xfile::animations(*objects))
    for (const auto* keys : {&a.rotation, &a.scale, &a.position, &a.matrix})
      for (const xfile::Key& k : *keys) {
        if (k.time < 0) std::abort();
        for (float v : k.value)
          if (!std::isfinite(v)) std::abort();
      }
  return 0;
}
