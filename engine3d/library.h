// The textures and brushes a program holds by handle. Each handle designates its own
// small object (a shared texture reference, a brush value); freeing a handle never
// invalidates what surfaces and models draw with, since they hold their own references.
#pragma once

#include <memory>
#include <unordered_map>

#include "brush.h"

namespace e3d {

class Library {
 public:
  Library() = default;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library();

  // Handles of kind Texture and Brush from core's handle table.
  int addTexture(TextureRef texture);
  int addBrush(const Brush& brush);
  // Null for a handle not in the set.
  TextureRef* texture(int handle) const;
  Brush* brush(int handle) const;
  // A handle not in the set is ignored.
  void freeTexture(int handle);
  void freeBrush(int handle);
  void freeTextures();
  void freeBrushes();
  int countTextures() const { return int(textures_.size()); }
  int countBrushes() const { return int(brushes_.size()); }

 private:
  std::unordered_map<int, std::unique_ptr<TextureRef>> textures_;
  std::unordered_map<int, std::unique_ptr<Brush>> brushes_;
};

}  // namespace e3d
