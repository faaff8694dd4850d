// The Q3D reader: every size, count and index is checked against the bytes and lists
// it refers to before it is used; any fault abandons the whole file.
#include <algorithm>
#include <cstring>

#include "q3d_model.h"

namespace q3d {
namespace {

// Thrown at the first fault anywhere; read() catches it, so no partly read model is returned.
struct Bad {};

// Packs four characters with the first in the low byte, matching a little-endian uint32 read from
// the file; it is constexpr so it can serve as a case label.
constexpr uint32_t tag(const char (&t)[5]) {
  return uint32_t(uint8_t(t[0])) | uint32_t(uint8_t(t[1])) << 8 | uint32_t(uint8_t(t[2])) << 16 |
         uint32_t(uint8_t(t[3])) << 24;
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // The buffer must begin with one QD3D chunk, and bytes past its end are ignored. Children are
  // handled in file order, so a BRUS sees only textures from earlier TEXS chunks and a NODE sees
  // only earlier brushes.
  Model file() {
    const Chunk top = header(size_);
    if (top.tag != tag("QD3D")) throw Bad{};
    Model model;
    model.version = i32(top.end);
    if (model.version >= 2) throw Bad{};
    eachChunk(top.end, [&](const Chunk& c) {
      switch (c.tag) {
        case tag("TEXS"): textures(c.end, model); break;
        case tag("BRUS"): brushes(c.end, model); break;
        case tag("NODE"): model.nodes.push_back(node(c.end, model, 1)); break;
        default: break;
      }
    });
    return model;
  }

 private:
  struct Chunk {
    uint32_t tag;
    size_t end;
  };

  Chunk header(size_t parentEnd) {
    // pos_ never passes the end in play, so the subtraction cannot wrap; eight bytes are needed
    // for the tag and the length.
    if (parentEnd - pos_ < 8) throw Bad{};
    uint32_t t;
    std::memcpy(&t, data_ + pos_, 4);
    pos_ += 4;
    const int32_t length = i32(parentEnd);
    // The content must fit in what is left of the parent, so no child reaches past it. For
    // example, with 20 bytes left after the length field, a length of 20 passes and 21 is refused.
    if (length < 0 || size_t(length) > parentEnd - pos_) throw Bad{};
    return {t, pos_ + size_t(length)};
  }

  // Each sub-chunk up to end; after each, reading goes on at its end whatever its
  // handler read.
  template <class Handle>
  void eachChunk(size_t end, Handle handle) {
    while (pos_ < end) {
      const Chunk c = header(end);
      handle(c);
      pos_ = c.end;
    }
  }

  // Bounded by the chunk's end, not the buffer's, so no field spills into the next chunk.
  int32_t i32(size_t end) {
    if (end - pos_ < 4) throw Bad{};
    int32_t v;
    std::memcpy(&v, data_ + pos_, 4);
    pos_ += 4;
    return v;
  }
  float f32(size_t end) {
    if (end - pos_ < 4) throw Bad{};
    float v;
    std::memcpy(&v, data_ + pos_, 4);
    pos_ += 4;
    return v;
  }
  void floats(size_t end, float* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = f32(end);
  }
  std::string text(size_t end) {
    // The NUL must lie before end; a name that runs to the chunk's end, or an empty rest, is
    // refused.
    const void* nul = std::memchr(data_ + pos_, 0, end - pos_);
    if (!nul) throw Bad{};
    std::string s(reinterpret_cast<const char*>(data_ + pos_), static_cast<const uint8_t*>(nul) - (data_ + pos_));
    pos_ += s.size() + 1;
    return s;
  }
  // How many records of `record` bytes fill the rest of the chunk exactly.
  size_t records(size_t end, size_t record) const {
    // For example, 13 bytes left for 12-byte triangles is refused; nothing left gives zero
    // records.
    if ((end - pos_) % record) throw Bad{};
    return (end - pos_) / record;
  }

  void textures(size_t end, Model& model) {
    while (pos_ < end) {
      Texture t;
      t.name = text(end);
      if (!bareName(t.name)) throw Bad{};
      t.flags = i32(end), t.blend = i32(end);
      t.x = f32(end), t.y = f32(end), t.scaleX = f32(end), t.scaleY = f32(end), t.rotation = f32(end);
      model.textures.push_back(std::move(t));
    }
  }

  void brushes(size_t end, Model& model) {
    // One slot count applies to every brush in the chunk, from 0 to kMaxBrushTextures.
    const int32_t n = i32(end);
    if (n < 0 || n > kMaxBrushTextures) throw Bad{};
    while (pos_ < end) {
      Brush b;
      b.name = text(end);
      b.red = f32(end), b.green = f32(end), b.blue = f32(end), b.alpha = f32(end);
      b.shininess = f32(end);
      b.blend = i32(end), b.fx = i32(end);
      for (int i = 0; i < n; ++i) {
        const int32_t index = i32(end);
        if (index >= int32_t(model.textures.size())) throw Bad{};
        b.textures.push_back(index < 0 ? -1 : index);
      }
      model.brushes.push_back(std::move(b));
    }
  }

  Node node(size_t end, const Model& model, int depth) {
    // Top-level nodes come in at depth 1, so at most kMaxNodeDepth levels nest and the recursion
    // stays bounded.
    if (depth > kMaxNodeDepth) throw Bad{};
    Node n;
    n.name = text(end);
    floats(end, n.position, 3);
    floats(end, n.scale, 3);
    floats(end, n.rotation, 4);
    eachChunk(end, [&](const Chunk& c) {
      switch (c.tag) {
        case tag("MESH"): mesh(c.end, model, n); break;
        case tag("BONE"): bone(c.end, n); break;
        case tag("KEYS"): keys(c.end, n); break;
        // A braced list evaluates its elements left to right, so flags, frames and fps are read in
        // that order; a later ANIM replaces an earlier one.
        case tag("ANIM"): n.animation = Animation{i32(c.end), i32(c.end), f32(c.end)}; break;
        case tag("NODE"): n.children.push_back(node(c.end, model, depth + 1)); break;
        default: break;
      }
    });
    if (n.animation && n.animation->frames < 0) throw Bad{};
    return n;
  }

  void mesh(size_t end, const Model& model, Node& n) {
    // A node takes one MESH only, and none once it is a bone; bone() refuses the reverse order.
    if (n.mesh || n.bone) throw Bad{};
    Mesh m;
    m.brush = i32(end);
    // Only -1 stands for no brush here, while a triangle list folds any negative brush to -1.
    if (m.brush < -1 || m.brush >= int32_t(model.brushes.size())) throw Bad{};
    bool sawVertices = false;
    eachChunk(end, [&](const Chunk& c) {
      if (c.tag == tag("VRTS")) {
        vertices(c.end, m, sawVertices);
        sawVertices = true;
      } else if (c.tag == tag("TRIS")) {
        triangles(c.end, model, m);
      }
    });
    // Meshes are counted in file order across every node and nesting level, the same count
    // Node::boneMesh uses; later BONE chunks check against this mesh's vertex count.
    m.order = meshCount_;
    lastMesh_ = meshCount_++;
    lastMeshVertices_ = m.vertices.size();
    n.mesh = std::move(m);
  }

  void vertices(size_t end, Mesh& m, bool more) {
    const int32_t flags = i32(end), sets = i32(end), perSet = i32(end);
    // Bounded so that the record size cannot overflow; the data bounds them further.
    if (sets < 0 || perSet < 0 || sets > 1024 || perSet > 1024) throw Bad{};
    // For example, normals and colours with 2 sets of 2 give 4 × (3 + 3 + 4 + 4) = 56 bytes.
    const size_t record = 4 * (3 + (flags & kVertexNormals ? 3 : 0) + (flags & kVertexColors ? 4 : 0) +
                               size_t(sets) * size_t(perSet));
    const size_t count = records(end, record);
    // Normals survive only if every VRTS chunk of the mesh had them, and colours if any did. For
    // example, flags 1 then 0 leave no normals flag, and the loader then recomputes the normals.
    const int32_t normals = more ? (m.vertexFlags & flags & kVertexNormals) : (flags & kVertexNormals);
    m.vertexFlags = normals | ((m.vertexFlags | flags) & kVertexColors);
    m.coordSets = std::max(m.coordSets, std::min(sets, int32_t(kKeptCoordSets)));
    m.vertices.reserve(m.vertices.size() + count);
    for (size_t i = 0; i < count; ++i) {
      Vertex v;
      floats(end, v.position, 3);
      if (flags & kVertexNormals) floats(end, v.normal, 3);
      if (flags & kVertexColors) floats(end, v.color, 4);
      for (int s = 0; s < sets; ++s)
        for (int k = 0; k < perSet; ++k) {
          const float f = f32(end);
          // Sets beyond kKeptCoordSets and components beyond (u, v) are read and dropped.
          if (s < kKeptCoordSets && k < 2) v.uv[s][k] = f;
        }
      m.vertices.push_back(v);
    }
  }

  void triangles(size_t end, const Model& model, Mesh& m) {
    TriangleList list;
    list.brush = i32(end);
    if (list.brush >= int32_t(model.brushes.size())) throw Bad{};
    // Only the upper bound is checked; any negative brush means the default one.
    if (list.brush < 0) list.brush = -1;
    const size_t count = records(end, 12);
    list.indices.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      std::array<int32_t, 3> t;
      for (int32_t& index : t) {
        index = i32(end);
        // Only vertices from VRTS chunks already read in this mesh count, so a TRIS before its
        // VRTS is refused.
        if (index < 0 || size_t(index) >= m.vertices.size()) throw Bad{};
      }
      list.indices.push_back(t);
    }
    m.triangles.push_back(std::move(list));
  }

  void bone(size_t end, Node& n) {
    // A bone needs a mesh earlier in the file and cannot sit on a mesh node. Several BONE chunks
    // in one node must follow the same mesh, and their weights append.
    if (n.mesh || lastMesh_ < 0 || (n.bone && n.boneMesh != lastMesh_)) throw Bad{};
    if (!n.bone) n.bone.emplace();
    n.boneMesh = lastMesh_;
    const size_t count = records(end, 8);
    for (size_t i = 0; i < count; ++i) {
      BoneWeight w{i32(end), f32(end)};
      // Only the vertex index is checked; weights are kept as read.
      if (w.vertex < 0 || size_t(w.vertex) >= lastMeshVertices_) throw Bad{};
      n.bone->push_back(w);
    }
  }

  void keys(size_t end, Node& n) {
    KeyList list;
    list.flags = i32(end);
    // For example, all three flags give 4 × (1 + 3 + 3 + 4) = 44 bytes per key; other flag bits
    // change nothing.
    const size_t record = 4 * (1 + (list.flags & kKeyPosition ? 3 : 0) + (list.flags & kKeyScale ? 3 : 0) +
                               (list.flags & kKeyRotation ? 4 : 0));
    const size_t count = records(end, record);
    for (size_t i = 0; i < count; ++i) {
      Key k;
      k.frame = i32(end);
      if (list.flags & kKeyPosition) floats(end, k.position, 3);
      if (list.flags & kKeyScale) floats(end, k.scale, 3);
      if (list.flags & kKeyRotation) floats(end, k.rotation, 4);
      list.keys.push_back(k);
    }
    n.keys.push_back(std::move(list));
  }

  const uint8_t* data_;
  size_t size_, pos_ = 0;
  int32_t meshCount_ = 0, lastMesh_ = -1;
  size_t lastMeshVertices_ = 0;
};

}  // namespace

bool bareName(const std::string& name) {
  // A separator anywhere refuses the name, but a name that merely starts with dots, such as "..a",
  // passes.
  return name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

std::optional<Model> read(const uint8_t* data, size_t size) {
  try {
    // Only Bad is caught; any other exception reaches the caller.
    return Reader(data, size).file();
  } catch (const Bad&) {
    return std::nullopt;
  }
}

}  // namespace q3d
