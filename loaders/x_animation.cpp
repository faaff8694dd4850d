// Animation sets and skin weights read from the parsed tree. Numbers are read in order,
// each checked to be there, as the loader reads meshes.
#include "x_animation.h"

#include <cmath>

namespace xfile {
namespace {

struct Short {};  // a count asked for more numbers than the object holds

class Numbers {
 public:
  explicit Numbers(const std::vector<double>& n) : n_(n) {}
  double next() {
    if (at_ >= n_.size()) throw Short{};
    return n_[at_++];
  }
  // A count of records of at least `each` numbers that can all be there.
  size_t count(size_t each) {
    const double c = next();
    if (!(c >= 0) || c != std::floor(c) || c > double(n_.size() - at_) / double(each)) throw Short{};
    return size_t(c);
  }
  size_t at() const { return at_; }

 private:
  const std::vector<double>& n_;
  size_t at_ = 0;
};

// Values each key of a type holds; 0 for a type that is not read.
size_t valuesOf(double type) {
  if (type == 0) return 4;
  if (type == 1 || type == 2) return 3;
  if (type == 4) return 16;
  return 0;
}

void animationKey(const Object& o, Animation& a) {
  Numbers n(o.numbers);
  std::vector<Key> keys;
  double type;
  try {
    type = n.next();
    const size_t wanted = valuesOf(type);
    if (wanted == 0) return;
    // Each key holds at least its time and its value count.
    const size_t count = n.count(2);
    keys.reserve(count);
    for (size_t k = 0; k < count; ++k) {
      const double time = n.next();
      const size_t values = n.count(1);
      Key key;
      bool good = values == wanted && time >= 0 && time <= 2147483647.0 && time == std::floor(time);
      for (size_t v = 0; v < values; ++v) {
        const double x = n.next();
        if (v < 16) key.value[v] = float(x);
        good = good && std::isfinite(float(x));
      }
      if (!good) continue;
      key.time = int32_t(time);
      keys.push_back(key);
    }
  } catch (const Short&) {
    return;
  }
  std::vector<Key>& into = type == 0 ? a.rotation : type == 1 ? a.scale : type == 2 ? a.position : a.matrix;
  into.insert(into.end(), keys.begin(), keys.end());
}

}  // namespace

std::vector<Animation> animations(const std::vector<Object>& top) {
  std::vector<Animation> out;
  for (const Object& set : top) {
    if (set.type != "AnimationSet") continue;
    for (const Object& o : set.children) {
      if (o.type != "Animation") continue;
      Animation a;
      for (const Object& c : o.children)
        if (c.type.empty()) {
          a.target = c.name;
          break;
        }
      for (const Object& c : o.children)
        if (c.type == "AnimationKey") animationKey(c, a);
      out.push_back(std::move(a));
    }
  }
  return out;
}

bool hasSkinWeights(const Object& mesh) {
  for (const Object& c : mesh.children)
    if (c.type == "SkinWeights") return true;
  return false;
}

std::vector<SkinWeights> skinWeights(const Object& mesh, size_t vertexCount) {
  std::vector<SkinWeights> out;
  for (const Object& c : mesh.children) {
    if (c.type != "SkinWeights" || c.strings.empty() || c.strings[0].empty()) continue;
    Numbers n(c.numbers);
    SkinWeights s;
    s.frame = c.strings[0];
    try {
      // Each pair is two numbers, and the offset matrix follows them.
      const size_t count = n.count(2);
      if (c.numbers.size() - n.at() < 2 * count + 16) continue;
      std::vector<double> vertices(count);
      for (double& v : vertices) v = n.next();
      for (size_t i = 0; i < count; ++i) {
        const double w = n.next();
        const double v = vertices[i];
        if (!(v >= 0 && v < double(vertexCount) && v == std::floor(v))) continue;
        if (!(std::isfinite(float(w)) && float(w) > 0)) continue;
        s.vertices.push_back(uint32_t(v));
        s.weights.push_back(float(w));
      }
      bool finite = true;
      for (float& m : s.offset) {
        m = float(n.next());
        finite = finite && std::isfinite(m);
      }
      if (!finite) continue;
    } catch (const Short&) {
      continue;
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace xfile
