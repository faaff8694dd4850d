/*
 * Keeps textures and brushes in maps keyed by the handle that core's handle table issues for each
 * object; the table holds a raw pointer while the map owns the object. Adding registers the object
 * and then stores it, and freeing unregisters a handle only when this map held it, so the map and
 * the table stay in step. The destructor frees both sets.
 */
#include "library.h"

#include "core/handles.h"

namespace e3d {

namespace {

template <class T>
int add(std::unordered_map<int, std::unique_ptr<T>>& set, qd::HandleKind kind, T value) {
  auto object = std::make_unique<T>(std::move(value));
  // The pointer is taken before the unique_ptr moves into the map; the object itself does not
  // move, so the table's pointer stays valid while the entry lives.
  const int handle = qd::handles().add(kind, object.get());
  set.emplace(handle, std::move(object));
  return handle;
}

template <class T>
T* lookUp(const std::unordered_map<int, std::unique_ptr<T>>& set, int handle) {
  auto it = set.find(handle);
  return it == set.end() ? nullptr : it->second.get();
}

template <class T>
void release(std::unordered_map<int, std::unique_ptr<T>>& set, int handle) {
  // erase returns the number removed, so a handle absent from this set is never removed from the
  // shared table.
  if (set.erase(handle)) qd::handles().remove(handle);
}

template <class T>
void releaseAll(std::unordered_map<int, std::unique_ptr<T>>& set) {
  // Each handle leaves the table before clear destroys its object.
  for (auto& [handle, object] : set) qd::handles().remove(handle);
  set.clear();
}

}  // namespace

Library::~Library() {
  freeBrushes();
  freeTextures();
}

int Library::addTexture(TextureRef texture) { return add(textures_, qd::HandleKind::Texture, std::move(texture)); }
int Library::addBrush(const Brush& brush) { return add(brushes_, qd::HandleKind::Brush, brush); }
TextureRef* Library::texture(int handle) const { return lookUp(textures_, handle); }
Brush* Library::brush(int handle) const { return lookUp(brushes_, handle); }
void Library::freeTexture(int handle) { release(textures_, handle); }
void Library::freeBrush(int handle) { release(brushes_, handle); }
void Library::freeTextures() { releaseAll(textures_); }
void Library::freeBrushes() { releaseAll(brushes_); }

}  // namespace e3d
