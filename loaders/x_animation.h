// What an .x file's animation sets and skin weights say, taken out of the parsed object
// tree (x_model.h) as plain data in file axes, every count and index checked: the
// loader converts and applies it, the fuzz target checks it alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "x_model.h"

namespace xfile {

// A key: its time (the frame) and its values, as many as its kind has.
struct Key {
  int32_t time = 0;
  float value[16] = {};
};

// One Animation object: the frame it names and its keys by kind.
struct Animation {
  std::string target;  // the first reference's name; empty when it has none
  std::vector<Key> rotation;  // key type 0: w, x, y, z
  std::vector<Key> scale;     // 1: x, y, z
  std::vector<Key> position;  // 2: x, y, z
  std::vector<Key> matrix;    // 4: a 4 x 4 matrix, rows in file order
};

// The Animations of every top-level AnimationSet, in file order. Each AnimationKey is
// "type; count; then count keys of time; value count; values": a key type other than 0,
// 1, 2 or 4 is passed over; a key whose value count is not its type's (4, 3, 3, 16), or
// whose time is not a whole number from 0 to 2^31 - 1, or whose values are not all
// finite, is dropped; an AnimationKey whose count asks for more keys than it holds (a
// count that lies) is dropped whole.
std::vector<Animation> animations(const std::vector<Object>& top);

// One SkinWeights object of a mesh: the frame it names, its (vertex, weight) pairs and
// the offset matrix (from the mesh's space into the bone's, rows in file order).
struct SkinWeights {
  std::string frame;
  std::vector<uint32_t> vertices;
  std::vector<float> weights;
  float offset[16] = {};
};

// The SkinWeights children of a mesh of `vertexCount` vertices, in file order: one
// without a frame name, or whose count asks for more numbers than it holds, is skipped;
// a pair whose vertex does not exist or whose weight is not a finite number above 0 is
// dropped. The offset must be finite (else the object is skipped).
std::vector<SkinWeights> skinWeights(const Object& mesh, size_t vertexCount);

// True when the mesh has a SkinWeights child (a skinned mesh, whatever its weights say).
bool hasSkinWeights(const Object& mesh);

}  // namespace xfile
