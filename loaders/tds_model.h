// A 3DS file as plain data: the editor's materials and triangle objects and the
// keyframer's nodes, as the file gives them (file axes, before any conversion). Kept
// apart from the entities so that the reader can be fuzzed on its own.
//
// The file is a tree of chunks: a 16-bit id and a 32-bit length that includes the
// 6-byte header, little-endian; strings end with a NUL byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tds {

struct Material {
  std::string name;
  float color[3] = {1, 1, 1};
  std::string map;  // the texture map's file name; empty for none
};

struct Group {  // the faces that take a material
  std::string material;
  std::vector<uint16_t> faces;
};

struct Object {
  std::string name;
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::array<uint16_t, 3>> faces;
  std::vector<Group> groups;
  std::vector<std::array<float, 2>> uv;  // as many as vertices, or none
  // The local coordinate system: x, y, z axes and origin (identity when absent).
  float local[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
};

struct Key {
  int32_t frame = 0;
  float value[4] = {};  // position or scale (3), rotation as angle and axis (4)
};

struct Node {
  std::string name, instance;
  int parent = 0xFFFF, id = -1;
  float pivot[3] = {};
  std::vector<Key> position, rotation, scale;
};

struct File {
  std::vector<Material> materials;
  std::vector<Object> objects;
  std::vector<Node> nodes;
  bool keyframer = false;
  int animationLength = 0;
};

// Nothing in the file is trusted: a chunk shorter than its header or longer than its
// parent, a count beyond its chunk, a face naming a vertex that does not exist or a group
// naming a face that does not exist give nullopt, as does a first chunk other than
// 0x4D4D. A main chunk whose length passes the end of the file is read to the end.
// Unknown chunks are skipped; a chunk id 0 ends the main chunk's walk.
std::optional<File> read(const uint8_t* data, size_t size);

}  // namespace tds
