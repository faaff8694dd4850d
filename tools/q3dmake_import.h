// The assimp front end of q3dmake: any model file assimp reads, as a Q3D model in the
// engine's convention (left-handed, y up, clockwise front faces, v from the top).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loaders/q3d_model.h"

namespace q3dimport {

// A texture the model embeds, to be written beside the Q3D file under `name`.
struct EmbeddedFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

struct Imported {
  q3d::Model model;
  std::vector<EmbeddedFile> embedded;
  // Texture files the model names by a path, by their bare name: copied beside the
  // output from `source` (resolved against the model's folder) when it exists.
  std::vector<std::pair<std::string, std::string>> referenced;  // bare name, source path
  // What assimp reported: meshes and triangles over every node that places a mesh,
  // distinct materials they use; bones and the animations after the first, which are
  // not imported.
  int meshes = 0, materials = 0, bones = 0, droppedAnimations = 0;
  long triangles = 0;
};

// False, with `error` set, when the file cannot be read or converted: no meshes, a
// surface past the format's vertex limit, nothing drawable.
bool importModel(const std::string& file, Imported& out, std::string& error);

}  // namespace q3dimport
