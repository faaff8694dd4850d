// Every lump is bounded by the file and every record by its lump before it is read; sizes
// are computed in 64 bits so that no product of counts can wrap.
#include "bsp_reader.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace bsp {
namespace {

// The header is the 4-byte magic, a 4-byte version and 17 lump entries of offset and length: 8 +
// 17 * 8 = 144 bytes.
constexpr int kLumps = 17;
constexpr size_t kHeaderSize = 8 + kLumps * 8;
// Indices into the lump table; lumps not listed are only checked for bounds and overlap in
// readLumps, never read.
enum Lump { kTextures = 1, kPlanes = 2, kNodes = 3, kLeaves = 4, kLeafFaces = 5, kVertices = 10,
            kMeshVertices = 11, kFaces = 13, kLightmaps = 14, kVisibility = 16 };
// Record sizes of the lumps read.
constexpr size_t kTextureSize = 72, kPlaneSize = 16, kNodeSize = 36, kLeafSize = 48, kVertexSize = 44,
                 kFaceSize = 104, kLightmapSize = 128 * 128 * 3;
// A patch of up to 31 x 31 control points stays within 16-bit indices once subdivided.
constexpr int kMaxPatchSide = 31;

// A face of any other type is skipped in face_ without failing the read.
enum FaceType { kPolygon = 1, kPatch = 2, kMesh = 3 };
// kContentsSolid is tested against a texture's contents and kSurfaceNotDrawn against its flags; a
// texture that is not solid makes its faces neither drawn nor collidable.
constexpr int kContentsSolid = 0x1, kSurfaceNotDrawn = 0x84;  // sky or no-draw

// A lump absent from the table keeps offset and length 0, so count() gives 0 records for it.
struct Span {
  size_t offset = 0, length = 0;
};

// Little-endian reads at absolute offsets with no bounds check of their own: each caller first
// keeps the offset inside the header or a lump that readLumps has bounded.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  int32_t i32(size_t at) const { return int32_t(uint32_t(data_[at]) | uint32_t(data_[at + 1]) << 8 |
                                               uint32_t(data_[at + 2]) << 16 | uint32_t(data_[at + 3]) << 24); }
  // The bits are copied with memcpy rather than by a pointer cast, which keeps the
  // reinterpretation defined.
  float f32(size_t at) const {
    const uint32_t bits = uint32_t(i32(at));
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  uint8_t u8(size_t at) const { return data_[at]; }
  const uint8_t* at(size_t offset) const { return data_ + offset; }
  size_t size() const { return size_; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// A file (x, y, z) in engine axes (-y, z, x).
e3d::Vector engineAxes(float x, float y, float z) { return {-y, z, x}; }
// A file vector (1, 2, 3) becomes (-2, 3, 1).
e3d::Vector vectorAt(const Bytes& b, size_t at) { return engineAxes(b.f32(at), b.f32(at + 4), b.f32(at + 8)); }

// Six integers, one corner then the other; both go through add() because the negated axis can swap
// them, as a file y range of -10..20 becomes an engine x range of -20..10.
e3d::Box boxAt(const Bytes& b, size_t at) {
  e3d::Box box;
  box.add(engineAxes(float(b.i32(at)), float(b.i32(at + 4)), float(b.i32(at + 8))));
  box.add(engineAxes(float(b.i32(at + 12)), float(b.i32(at + 16)), float(b.i32(at + 20))));
  return box;
}

bool inRange(int64_t v, int64_t count) { return v >= 0 && v < count; }

// The lump table: every lump inside the file after the header, none overlapping another.
bool readLumps(const Bytes& b, Span (&lumps)[kLumps]) {
  // Only present lumps are collected, so absent ones cannot be counted as overlapping.
  std::vector<Span> used;
  for (int i = 0; i < kLumps; ++i) {
    const int64_t offset = b.i32(8 + size_t(i) * 8), length = b.i32(12 + size_t(i) * 8);
    // A zero offset or length marks the lump absent; its span stays {0, 0}.
    if (offset == 0 || length == 0) continue;
    // An offset below 144 would overlap the table itself; the sum is taken in 64 bits so that it
    // cannot wrap.
    if (offset < int64_t(kHeaderSize) || length < 0 || uint64_t(offset) + uint64_t(length) > b.size()) return false;
    lumps[i] = {size_t(offset), size_t(length)};
    used.push_back(lumps[i]);
  }
  // Once sorted by offset, comparing neighbours finds every overlap: a lump at 200 of length 100
  // followed by one at 250 ends at 300 > 250 and fails.
  std::sort(used.begin(), used.end(), [](const Span& a, const Span& c) { return a.offset < c.offset; });
  for (size_t i = 1; i < used.size(); ++i)
    if (used[i - 1].offset + used[i - 1].length > used[i].offset) return false;
  return true;
}

// The 44-byte vertex record: position at 0, two coordinate pairs at 12 and 20, normal at 28,
// colour bytes at 40 to 43.
gxVertex vertexAt(const Bytes& b, size_t at) {
  gxVertex v{};
  const e3d::Vector p = vectorAt(b, at), n = vectorAt(b, at + 28);
  v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
  v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
  for (int set = 0; set < 2; ++set)
    for (int axis = 0; axis < 2; ++axis) v.uv[set][axis] = b.f32(at + 12 + size_t(set) * 8 + size_t(axis) * 4);
  // Byte 43 goes to the top 8 bits and bytes 40, 41, 42 below it, in that order.
  v.argb = uint32_t(b.u8(at + 43)) << 24 | uint32_t(b.u8(at + 40)) << 16 | uint32_t(b.u8(at + 41)) << 8 | b.u8(at + 42);
  return v;
}

// The midpoint of two vertices: positions, normals and coordinates averaged, colour
// bytes averaged rounding up.
gxVertex midpoint(const gxVertex& a, const gxVertex& c) {
  // Colour bytes 255 and 0 give (255 + 0 + 1) / 2 = 128.
  gxVertex m{};
  for (int i = 0; i < 3; ++i) m.position[i] = (a.position[i] + c.position[i]) * 0.5f, m.normal[i] = (a.normal[i] + c.normal[i]) * 0.5f;
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < 2; ++i) m.uv[s][i] = (a.uv[s][i] + c.uv[s][i]) * 0.5f;
  for (int shift = 0; shift < 32; shift += 8)
    m.argb |= (((a.argb >> shift & 0xFF) + (c.argb >> shift & 0xFF) + 1) / 2) << shift;
  return m;
}

// A face as vertices and triangles (indices into its own vertices).
struct FaceGeometry {
  std::vector<gxVertex> vertices;
  std::vector<uint32_t> indices;
};

// One level of midpoint subdivision: a w x h grid becomes (2w - 1) x (2h - 1).
void tessellate(std::vector<gxVertex> grid, int w, int h, FaceGeometry& out) {
  // A 3 x 3 grid gives 5 x 5 = 25 vertices and 4 * 4 * 2 = 32 triangles; the largest, 31 x 31,
  // gives 61 x 61 = 3721 vertices.
  const int fw = 2 * w - 1, fh = 2 * h - 1;
  std::vector<gxVertex> rows(size_t(fw) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < fw; ++x) {
      // First pass, along rows only: even x copies control point x / 2, odd x averages it with the
      // next, so x = 3 lies between control points 1 and 2.
      const gxVertex& a = grid[size_t(y * w + x / 2)];
      rows[size_t(y * fw + x)] = x % 2 ? midpoint(a, grid[size_t(y * w + x / 2 + 1)]) : a;
    }
  out.vertices.resize(size_t(fw) * size_t(fh));
  for (int y = 0; y < fh; ++y)
    for (int x = 0; x < fw; ++x) {
      // Second pass does the same down the columns of the widened rows, filling odd rows with
      // midpoints.
      const gxVertex& a = rows[size_t((y / 2) * fw + x)];
      out.vertices[size_t(y * fw + x)] = y % 2 ? midpoint(a, rows[size_t((y / 2 + 1) * fw + x)]) : a;
    }
  // Each cell gives two triangles: (i, i + fw, i + 1) and (i + 1, i + fw, i + fw + 1).
  for (int y = 0; y + 1 < fh; ++y)
    for (int x = 0; x + 1 < fw; ++x) {
      const uint32_t i = uint32_t(y * fw + x);
      out.indices.insert(out.indices.end(), {i, i + uint32_t(fw), i + 1, i + 1, i + uint32_t(fw), i + uint32_t(fw) + 1});
    }
}

// A Reader is used once: run() fills the lump table and counts, and faceOf_ and surfaceOf_ carry
// state from tree() through faces() into add().
class Reader {
 public:
  explicit Reader(const Bytes& b) : b_(b) {}

  // textures and lightmaps must come first, since face_ checks indices against their sizes; tree
  // must precede faces, since it sizes faceOf_ and fills the leaves that faces walks.
  bool run(e3d::BSPData& m) {
    if (!readLumps(b_, lumps_)) return false;
    vertices_ = count(kVertices, kVertexSize);
    meshVertices_ = count(kMeshVertices, 4);
    faceCount_ = count(kFaces, kFaceSize);
    return textures(m) && lightmaps(m) && tree(m) && faces(m) && visibility(m);
  }

 private:
  // A trailing partial record is ignored: a 100-byte lump of 44-byte records counts 2.
  int64_t count(int lump, size_t each) const { return int64_t(lumps_[lump].length / each); }
  // The index must already be below count(lump, each) for the record to lie inside the lump.
  size_t record(int lump, size_t each, int64_t index) const { return lumps_[lump].offset + size_t(index) * each; }

  bool textures(e3d::BSPData& m) {
    for (int64_t i = 0; i < count(kTextures, kTextureSize); ++i) {
      const size_t at = record(kTextures, kTextureSize, i);
      const char* name = reinterpret_cast<const char*>(b_.at(at));
      // The name stops at its first zero byte or at 64 bytes, so it needs no terminator in the
      // file.
      m.textures.push_back({std::string(name, strnlen(name, 64)), b_.i32(at + 64), b_.i32(at + 68)});
    }
    return true;
  }

  bool lightmaps(e3d::BSPData& m) {
    for (int64_t i = 0; i < count(kLightmaps, kLightmapSize); ++i) {
      const uint8_t* p = b_.at(record(kLightmaps, kLightmapSize, i));
      m.lightmaps.emplace_back(p, p + kLightmapSize);
    }
    return true;
  }

  bool tree(e3d::BSPData& m) {
    const int64_t planes = count(kPlanes, kPlaneSize), nodes = count(kNodes, kNodeSize), leaves = count(kLeaves, kLeafSize);
    const int64_t leafFaces = count(kLeafFaces, 4);
    // A map without nodes or leaves is refused.
    if (nodes == 0 || leaves == 0) return false;
    for (int64_t i = 0; i < planes; ++i) {
      const size_t at = record(kPlanes, kPlaneSize, i);
      // The file's distance is stored negated beside the converted normal.
      m.planes.push_back({vectorAt(b_, at), -b_.f32(at + 12)});
    }
    for (int64_t i = 0; i < nodes; ++i) {
      const size_t at = record(kNodes, kNodeSize, i);
      e3d::BSPNode n;
      n.plane = b_.i32(at);
      if (!inRange(n.plane, planes)) return false;
      for (int c = 0; c < 2; ++c) {
        // A negative child names leaf -child - 1, so -1 is leaf 0.
        const int child = b_.i32(at + 4 + size_t(c) * 4);
        // Children lie further on in the node list, so that the walk cannot loop.
        if (child >= 0 ? !(child > i && child < nodes) : !inRange(-int64_t(child) - 1, leaves)) return false;
        n.children[c] = child;
      }
      n.box = boxAt(b_, at + 12);
      m.nodes.push_back(n);
    }
    // -2 on every face before the leaves are read; faces() builds each face on its first meeting.
    faceOf_.assign(size_t(faceCount_), -2);
    for (int64_t i = 0; i < leaves; ++i) {
      const size_t at = record(kLeaves, kLeafSize, i);
      e3d::BSPLeaf leaf;
      leaf.cluster = b_.i32(at);
      leaf.box = boxAt(b_, at + 8);
      const int64_t first = b_.i32(at + 32), n = b_.i32(at + 36);
      // first + n is summed in 64 bits, and each listed face index must be below the face count.
      if (first < 0 || n < 0 || first + n > leafFaces) return false;
      for (int64_t k = first; k < first + n; ++k) {
        const int32_t face = b_.i32(record(kLeafFaces, 4, k));
        if (!inRange(face, faceCount_)) return false;
        leaf.faces.push_back(face);
      }
      m.leaves.push_back(std::move(leaf));
    }
    return true;
  }

  // Faces reached through the leaves, each once.
  bool faces(e3d::BSPData& m) {
    // Each leaf's list is rewritten from file face indices to indices into m.faces, dropping faces
    // that are not drawn.
    for (e3d::BSPLeaf& leaf : m.leaves) {
      std::vector<int> drawn;
      for (int face : leaf.faces) {
        // A face shared by several leaves is built only on its first leaf; later leaves reuse
        // faceOf_.
        if (faceOf_[size_t(face)] == -2 && !face_(m, face)) return false;
        if (faceOf_[size_t(face)] >= 0) drawn.push_back(faceOf_[size_t(face)]);
      }
      leaf.faces = std::move(drawn);
    }
    return true;
  }

  bool face_(e3d::BSPData& m, int face) {
    // Marked -1 before any early return, so a face skipped below is never read again and stays out
    // of every leaf.
    faceOf_[size_t(face)] = -1;
    const size_t at = record(kFaces, kFaceSize, face);
    const int texture = b_.i32(at), type = b_.i32(at + 8);
    const int64_t firstVertex = b_.i32(at + 12), vertexCount = b_.i32(at + 16);
    const int64_t firstMesh = b_.i32(at + 20), meshCount = b_.i32(at + 24);
    // Files mark a face without a lightmap with any negative number (-1, or -3 for
    // vertex lighting).
    const int lightmap = std::max(b_.i32(at + 28), -1);
    // Texture -1 means none: it skips the contents and flags tests and leaves the face drawn.
    if (texture != -1 && !inRange(texture, int64_t(m.textures.size()))) return false;
    // A negative lightmap (now -1) always passes; a non-negative one must exist.
    if (lightmap >= int64_t(m.lightmaps.size())) return false;
    bool drawn = true;
    if (texture >= 0) {
      const e3d::BSPTextureEntry& t = m.textures[size_t(texture)];
      // Not solid: returns before the collider, so the face is neither collidable nor drawn.
      if (!(t.contents & kContentsSolid)) return true;
      drawn = !(t.flags & kSurfaceNotDrawn);
    }
    if (type != kPolygon && type != kMesh && type != kPatch) return true;
    // The vertex range must lie within the vertex lump's records.
    if (firstVertex < 0 || vertexCount < 0 || firstVertex + vertexCount > vertices_) return false;
    FaceGeometry g;
    for (int64_t v = firstVertex; v < firstVertex + vertexCount; ++v) g.vertices.push_back(vertexAt(b_, record(kVertices, kVertexSize, v)));
    if (type == kPatch) {
      const int w = b_.i32(at + 96), h = b_.i32(at + 100);
      // Sides odd, 3 to 31, and the grid must use exactly the face's vertices: a 5 x 3 patch needs
      // 15.
      if (w < 3 || h < 3 || w % 2 == 0 || h % 2 == 0 || w > kMaxPatchSide || h > kMaxPatchSide || int64_t(w) * h != vertexCount)
        return false;
      std::vector<gxVertex> grid = std::move(g.vertices);
      g = FaceGeometry();
      tessellate(std::move(grid), w, h, g);
    } else {
      // Whole triangles only, from within the mesh-vertex lump; more than 0xFFFF vertices is
      // refused so that each index fits 16 bits.
      if (meshCount <= 0 || meshCount % 3 != 0 || firstMesh < 0 || firstMesh + meshCount > meshVertices_) return false;
      if (vertexCount > 0xFFFF) return false;
      for (int64_t k = firstMesh; k < firstMesh + meshCount; ++k) {
        const int32_t v = b_.i32(record(kMeshVertices, 4, k));
        if (!inRange(v, vertexCount)) return false;
        g.indices.push_back(uint32_t(v));
      }
    }
    // Every face that reaches here joins the collider, even when it is not drawn.
    collidable(m, g);
    if (drawn) faceOf_[size_t(face)] = add(m, g, texture, lightmap);
    return true;
  }

  void collidable(e3d::BSPData& m, const FaceGeometry& g) {
    // Face indices are local, so they are shifted by the vertices already in the collider.
    const uint32_t base = uint32_t(m.colliderVertices.size());
    for (const gxVertex& v : g.vertices) m.colliderVertices.emplace_back(v.position[0], v.position[1], v.position[2]);
    for (uint32_t i : g.indices) m.colliderTriangles.push_back(base + i);
  }

  // The face's triangles appended to the surface of its pair; the face's range returned.
  int add(e3d::BSPData& m, const FaceGeometry& g, int texture, int lightmap) {
    // A missing pair reads as 0, which is why the map stores the surface index plus 1.
    int& current = surfaceOf_[{texture, lightmap}];
    // A new surface opens when the face would take it past 0x10000 vertices: 65000 held plus 600
    // more is 65600, so the face starts a new one.
    if (current == 0 || m.surfaces[size_t(current - 1)].vertices.size() + g.vertices.size() > 0x10000) {
      m.surfaces.push_back({texture, lightmap, {}, {}});
      current = int(m.surfaces.size());
    }
    e3d::BSPSurfaceData& s = m.surfaces[size_t(current - 1)];
    const uint32_t base = uint32_t(s.vertices.size());
    const uint32_t first = uint32_t(s.indices.size() / 3);
    s.vertices.insert(s.vertices.end(), g.vertices.begin(), g.vertices.end());
    // Since a surface holds at most 0x10000 vertices, base + i stays within 16 bits.
    for (uint32_t i : g.indices) s.indices.push_back(uint16_t(base + i));
    // The face record is its surface, its first triangle there and its triangle count.
    m.faces.push_back({current - 1, first, uint32_t(g.indices.size() / 3)});
    return int(m.faces.size()) - 1;
  }

  bool visibility(e3d::BSPData& m) {
    const Span& v = lumps_[kVisibility];
    if (v.length == 0) return true;
    // The lump starts with the cluster count and the bytes per cluster, 8 bytes in all.
    if (v.length < 8) return false;
    const int64_t clusters = b_.i32(v.offset), bytes = b_.i32(v.offset + 4);
    // The product is taken in 64 bits so that it cannot wrap.
    if (clusters < 0 || bytes < 0 || uint64_t(clusters) * uint64_t(bytes) > v.length - 8) return false;
    // Each cluster's row needs a bit per cluster: 10 clusters need at least 2 bytes.
    if (uint64_t(bytes) * 8 < uint64_t(clusters)) return false;
    m.clusters = int(clusters), m.bytesPerCluster = int(bytes);
    const uint8_t* p = b_.at(v.offset + 8);
    m.visibility.assign(p, p + size_t(clusters * bytes));
    return true;
  }

  const Bytes& b_;
  Span lumps_[kLumps];
  int64_t vertices_ = 0, meshVertices_ = 0, faceCount_ = 0;
  std::vector<int> faceOf_;  // -2 not yet met, -1 not drawn, else the face range
  std::map<std::pair<int, int>, int> surfaceOf_;  // the open surface of a pair, plus 1
};

}  // namespace

std::optional<e3d::BSPData> read(const uint8_t* data, size_t size) {
  // Checking the whole 144-byte header here lets readLumps read the lump table without further
  // checks.
  if (size < kHeaderSize || std::memcmp(data, "IBSP", 4) != 0) return std::nullopt;
  const Bytes b(data, size);
  if (b.i32(4) != 46) return std::nullopt;
  e3d::BSPData m;
  if (!Reader(b).run(m)) return std::nullopt;
  return m;
}

}  // namespace bsp
