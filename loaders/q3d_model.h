// A Q3D model file as plain data: what the reader checks and returns and what the
// writer emits. No engine types, so the reader can be fuzzed on its own and the tools
// can write models without the runtime.
//
// The file is a tree of chunks (4-byte tag, int32 length of the content after the
// 8-byte header); integers are int32 and floats IEEE single, both little-endian,
// strings end with a NUL byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace q3d {

// Vertex flags of a VRTS chunk.
enum VertexFlag : int32_t { kVertexNormals = 1, kVertexColors = 2 };
// Key flags of a KEYS chunk.
enum KeyFlag : int32_t { kKeyPosition = 1, kKeyScale = 2, kKeyRotation = 4 };

// Limits beyond which a file is refused: at most this many texture slots in a brush,
// nodes nested this deep, and two texture coordinate sets kept per vertex.
inline constexpr int kMaxBrushTextures = 8;
inline constexpr int kMaxNodeDepth = 100;
inline constexpr int kKeptCoordSets = 2;

struct Texture {
  std::string name;  // a bare file name, found beside the model
  int32_t flags = 1, blend = 2;
  float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
};

struct Brush {
  std::string name;
  float red = 1, green = 1, blue = 1, alpha = 1, shininess = 0;
  int32_t blend = 1, fx = 0;
  std::vector<int32_t> textures;  // indices into the texture list; -1 none
};

struct Vertex {
  float position[3] = {};
  float normal[3] = {};
  float color[4] = {1, 1, 1, 1};
  float uv[kKeptCoordSets][2] = {};
};

struct TriangleList {
  int32_t brush = -1;  // negative: a default brush
  std::vector<std::array<int32_t, 3>> indices;
};

struct Mesh {
  int32_t brush = -1;
  // Its place among the file's MESH chunks in file order, from 0 (the reader sets it;
  // Node::boneMesh counts the same way). The writer ignores it.
  int32_t order = -1;
  // VRTS flags; the reader keeps the normals flag only when every VRTS chunk had it.
  int32_t vertexFlags = 0;
  // Coordinate sets written (0 to 2); each set holds (u, v).
  int32_t coordSets = 0;
  std::vector<Vertex> vertices;
  std::vector<TriangleList> triangles;
};

struct BoneWeight {
  int32_t vertex;
  float weight;
};

struct Key {
  int32_t frame = 0;
  float position[3] = {};
  float scale[3] = {1, 1, 1};
  float rotation[4] = {1, 0, 0, 0};  // w, x, y, z
};

struct KeyList {
  int32_t flags = 0;
  std::vector<Key> keys;
};

struct Animation {
  int32_t flags = 0, frames = 0;
  float fps = 60;
};

struct Node {
  std::string name;
  float position[3] = {};
  float scale[3] = {1, 1, 1};
  float rotation[4] = {1, 0, 0, 0};  // w, x, y, z
  std::optional<Mesh> mesh;
  // A bone: weights on the vertices of the mesh read most recently before it (in file
  // order), boneMesh counting the file's MESH chunks from 0.
  std::optional<std::vector<BoneWeight>> bone;
  int32_t boneMesh = -1;
  std::vector<KeyList> keys;
  std::optional<Animation> animation;
  std::vector<Node> children;
};

struct Model {
  int32_t version = 1;
  std::vector<Texture> textures;
  std::vector<Brush> brushes;
  // Top-level nodes in file order; the last is the model's root.
  std::vector<Node> nodes;
};

// A texture name the loader accepts: no folder part ("/", "\" or a drive
// colon) and not "." or "..".
bool bareName(const std::string& name);

// Reads a whole file's bytes. Nothing in a bad file is trusted: a chunk past its parent,
// a count beyond the data, an index outside its list, nesting deeper than kMaxNodeDepth,
// a texture name with a folder part, a wrong first tag or a version of 2 or more give
// nullopt. Unknown chunks are skipped.
std::optional<Model> read(const uint8_t* data, size_t size);

// The file's bytes: QD3D with version, then TEXS (always first, even empty), BRUS when
// there are brushes, then the nodes. False, with `error` set, for what the reader would
// refuse (a texture name with a folder part, an index outside its list).
bool write(const Model& model, std::vector<uint8_t>& out, std::string& error);

}  // namespace q3d
