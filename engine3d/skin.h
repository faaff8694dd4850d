// Skinned meshes: vertices that follow up to four bones. The binding (which bones move
// each vertex, and where every bone was when the mesh was bound) belongs to the mesh
// geometry and is shared by its copies; the bones are the mesh's animator's objects
// (entry 0 the mesh itself, the bones from entry 1). Each mesh instance deforms its own
// copy of the vertices on the CPU, only when the pose of its bones relative to the mesh
// changed, and draws them through device meshes of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "geom.h"
#include "mesh.h"

namespace e3d {

inline constexpr uint8_t kNoBone = 255;
inline constexpr int kMaxVertexBones = 4;
// Bone indices are bytes and 255 means none: a mesh has at most 254 bones.
inline constexpr int kMaxBones = 254;

// A vertex's bones, largest weight first; the list ends at the first kNoBone.
struct VertexBones {
  uint8_t bone[kMaxVertexBones] = {kNoBone, kNoBone, kNoBone, kNoBone};
  float weight[kMaxVertexBones] = {};

  // Keeps the four largest: the pair goes before the first smaller weight and the
  // fifth drops out.
  void add(uint8_t index, float w);
  // Weights divided by their sum.
  void normalize();
};

struct SkinBinding {
  // Per animator entry: from the mesh's space at the bind moment into that entry's own
  // space at the same moment (entry 0, the mesh, is the identity).
  std::vector<Transform> bind;
  // Per surface, per vertex; a vertex beyond its list follows the mesh.
  std::vector<std::vector<VertexBones>> vertices;
};

class Skin {
 public:
  Skin() = default;
  Skin(const Skin&) = delete;
  Skin& operator=(const Skin&) = delete;
  ~Skin();

  // Deforms the vertices to the pose of the bones' render transforms relative to the
  // mesh's, when that pose or the geometry changed since the last call. True when it
  // deformed.
  bool update(const Mesh& mesh);
  // The device mesh holding surface `index`'s deformed vertices, brought up to date.
  gxMesh* device(gxScene& scene, size_t index, const Surface& surface);
  // Around the deformed vertices, in the mesh's space.
  const Box& box() const { return box_; }
  // A deformed vertex of a surface (engine tests).
  Vector position(size_t surface, size_t vertex) const;

 private:
  // A vertex as deforming reads it: bind position and normal, and its bones (at least
  // one, every index within the entries).
  struct Input {
    float position[3], normal[3];
    VertexBones bones;
  };
  struct Part {
    std::vector<Input> input;
    std::vector<float> output;  // deformed position and normal, six floats a vertex
    gxMesh* mesh = nullptr;
    bool verticesDirty = true, trianglesDirty = true;
  };
  void deform(const Mesh& mesh, const SkinBinding& binding);
  static void gather(Part& part, const Surface& surface, const std::vector<VertexBones>* bones, uint8_t entries);

  // An entry's transform (i, j, k, position) and normal matrix (i, j, k), 21 floats.
  struct Row {
    static constexpr int kFloats = 24;
    alignas(16) float f[kFloats] = {};
  };

  std::vector<Transform> pose_, next_;
  std::vector<Row> rows_;
  uint64_t geometryAt_ = ~uint64_t(0);
  bool gatherAll_ = true;
  std::vector<Part> parts_;
  Box box_;
  gxScene* scene_ = nullptr;
};

}  // namespace e3d
