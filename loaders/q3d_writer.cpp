// The Q3D writer: chunks are written with a placeholder length that is patched once
// their content is known. It refuses what the reader would refuse, so every file it
// writes loads.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "q3d_model.h"

namespace q3d {
namespace {

// Carries the message that write() hands back in `error`.
struct Refused {
  std::string why;
};

class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

  // Same order the reader needs: version, TEXS, BRUS, then nodes, so every index refers to a list
  // already written.
  void file(const Model& m) {
    if (m.version >= 2) throw Refused{"the version must be below 2"};
    const size_t top = begin("QD3D");
    i32(m.version);
    textures(m);
    if (!m.brushes.empty()) brushes(m);
    for (const Node& n : m.nodes) node(n, m, 1);
    end(top);
  }

 private:
  // Writes the tag and a zero length and returns where the content starts. end() must later get
  // that offset, with inner chunks closing before outer ones.
  size_t begin(const char* tag) {
    out_.insert(out_.end(), tag, tag + 4);
    i32(0);
    return out_.size();
  }
  void end(size_t start) {
    const size_t length = out_.size() - start;
    // Only the content after the 8-byte header is counted, as the reader's header() expects.
    if (length > size_t(INT32_MAX)) throw Refused{"a chunk is larger than 2 GiB"};
    const int32_t n = int32_t(length);
    // An offset rather than a pointer is kept because the vector may have reallocated since
    // begin().
    std::memcpy(out_.data() + start - 4, &n, 4);
  }
  void i32(int32_t v) { raw(&v); }
  void f32(float v) { raw(&v); }
  void raw(const void* four) {
    const auto* b = static_cast<const uint8_t*>(four);
    out_.insert(out_.end(), b, b + 4);
  }
  void floats(const float* v, int n) {
    for (int i = 0; i < n; ++i) f32(v[i]);
  }
  void text(const std::string& s) {
    // An inner NUL would end the name early when read back.
    if (s.find('\0') != std::string::npos) throw Refused{"a name holds a NUL byte"};
    out_.insert(out_.end(), s.begin(), s.end());
    out_.push_back(0);
  }

  // The texture chunk comes first, even empty, so brushes always find their textures.
  void textures(const Model& m) {
    const size_t c = begin("TEXS");
    for (const Texture& t : m.textures) {
      if (!bareName(t.name)) throw Refused{"texture name \"" + t.name + "\" has a folder part"};
      text(t.name);
      i32(t.flags), i32(t.blend);
      f32(t.x), f32(t.y), f32(t.scaleX), f32(t.scaleY), f32(t.rotation);
    }
    end(c);
  }

  void brushes(const Model& m) {
    size_t n = 0;
    // Every brush gets as many slots as the longest list, with shorter ones padded with -1. For
    // example, lists of 2 and 5 textures give 5 slots each.
    for (const Brush& b : m.brushes) n = std::max(n, b.textures.size());
    if (n > size_t(kMaxBrushTextures)) throw Refused{"a brush has more than 8 textures"};
    const size_t c = begin("BRUS");
    i32(int32_t(n));
    for (const Brush& b : m.brushes) {
      text(b.name);
      f32(b.red), f32(b.green), f32(b.blue), f32(b.alpha), f32(b.shininess);
      i32(b.blend), i32(b.fx);
      for (size_t i = 0; i < n; ++i) {
        const int32_t index = i < b.textures.size() ? b.textures[i] : -1;
        if (index >= int32_t(m.textures.size())) throw Refused{"brush \"" + b.name + "\" names a missing texture"};
        i32(index < 0 ? -1 : index);
      }
    }
    end(c);
  }

  void node(const Node& n, const Model& m, int depth) {
    if (depth > kMaxNodeDepth) throw Refused{"nodes are nested too deeply"};
    const size_t c = begin("NODE");
    text(n.name);
    floats(n.position, 3), floats(n.scale, 3), floats(n.rotation, 4);
    // Checked after the name and transform are written; a refusal discards all output anyway.
    if (n.mesh && n.bone) throw Refused{"node \"" + n.name + "\" is both a mesh and a bone"};
    if (n.mesh) mesh(*n.mesh, m);
    // A bone's weights refer to the last mesh written before it, in the same depth-first order the
    // reader counts meshes.
    if (n.bone) bone(*n.bone, n.name);
    for (const KeyList& k : n.keys) keys(k);
    if (n.animation) {
      if (n.animation->frames < 0) throw Refused{"a negative frame count"};
      const size_t a = begin("ANIM");
      i32(n.animation->flags), i32(n.animation->frames), f32(n.animation->fps);
      end(a);
    }
    for (const Node& child : n.children) node(child, m, depth + 1);
    end(c);
  }

  void mesh(const Mesh& mesh, const Model& m) {
    const int32_t brushes = int32_t(m.brushes.size());
    if (mesh.brush < -1 || mesh.brush >= brushes) throw Refused{"a mesh names a missing brush"};
    const size_t c = begin("MESH");
    i32(mesh.brush);
    const size_t v = begin("VRTS");
    // Sets are clamped to 0..2 and the per-set count is fixed at 2, so each vertex holds exactly
    // the (u, v) pairs a Vertex keeps. Only the normals and colours bits go out, so the record
    // size the reader computes matches the bytes that follow.
    const int32_t sets = std::clamp(mesh.coordSets, 0, int32_t(kKeptCoordSets));
    i32(mesh.vertexFlags & (kVertexNormals | kVertexColors)), i32(sets), i32(2);
    for (const Vertex& x : mesh.vertices) {
      floats(x.position, 3);
      if (mesh.vertexFlags & kVertexNormals) floats(x.normal, 3);
      if (mesh.vertexFlags & kVertexColors) floats(x.color, 4);
      for (int s = 0; s < sets; ++s) floats(x.uv[s], 2);
    }
    end(v);
    // Each triangle list becomes its own TRIS after the single VRTS, so its indices always meet
    // vertices already read back.
    for (const TriangleList& list : mesh.triangles) {
      if (list.brush >= brushes) throw Refused{"triangles name a missing brush"};
      const size_t t = begin("TRIS");
      i32(list.brush < 0 ? -1 : list.brush);
      for (const auto& tri : list.indices)
        for (int32_t index : tri) {
          if (index < 0 || size_t(index) >= mesh.vertices.size()) throw Refused{"a triangle names a missing vertex"};
          i32(index);
        }
      end(t);
    }
    end(c);
    // Recorded after the mesh is complete, so only bones on later nodes check against it.
    lastMeshVertices_ = mesh.vertices.size();
    sawMesh_ = true;
  }

  void bone(const std::vector<BoneWeight>& weights, const std::string& name) {
    // The reader likewise refuses a BONE before any MESH.
    if (!sawMesh_) throw Refused{"bone \"" + name + "\" comes before any mesh"};
    const size_t c = begin("BONE");
    for (const BoneWeight& w : weights) {
      if (w.vertex < 0 || size_t(w.vertex) >= lastMeshVertices_)
        throw Refused{"bone \"" + name + "\" names a missing vertex"};
      i32(w.vertex), f32(w.weight);
    }
    end(c);
  }

  void keys(const KeyList& list) {
    const size_t c = begin("KEYS");
    i32(list.flags);
    for (const Key& k : list.keys) {
      i32(k.frame);
      if (list.flags & kKeyPosition) floats(k.position, 3);
      if (list.flags & kKeyScale) floats(k.scale, 3);
      if (list.flags & kKeyRotation) floats(k.rotation, 4);
    }
    end(c);
  }

  std::vector<uint8_t>& out_;
  size_t lastMeshVertices_ = 0;
  bool sawMesh_ = false;
};

}  // namespace

// out is cleared on entry and again on refusal, so a false return leaves it empty; error is
// touched only on failure.
bool write(const Model& model, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  try {
    Writer(out).file(model);
    return true;
  } catch (const Refused& r) {
    error = r.why;
    out.clear();
    return false;
  }
}

}  // namespace q3d
