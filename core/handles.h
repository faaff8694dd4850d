// Handles: the 32-bit integers through which engine objects cross to the program.
// A handle is never 0 and never reused while the process lasts; looking one up
// checks that it is live and of the expected kind.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "errors.h"

namespace qd {

enum class HandleKind : uint8_t {
  Timer, Buffer, Image, Font, Movie, Sound, Channel, Stream, Bank, Directory,
  Entity, Texture, Brush, Surface, TcpServer, NetObject,
};

class HandleTable {
 public:
  int add(HandleKind kind, void* object) {
    entries_[++last_] = {kind, object};
    return last_;
  }
  void remove(int handle) { entries_.erase(handle); }

  // The object, or null when the handle is not a live object of that kind.
  template <class T>
  T* find(int handle, HandleKind kind) const {
    auto it = entries_.find(handle);
    return it != entries_.end() && it->second.kind == kind ? static_cast<T*>(it->second.object) : nullptr;
  }
  // The object; a handle that is not live raises the given runtime error.
  template <class T>
  T* get(int handle, HandleKind kind, const char* missing) const {
    T* object = find<T>(handle, kind);
    if (!object) raiseRuntimeError(missing);
    return object;
  }

 private:
  struct Entry {
    HandleKind kind;
    void* object;
  };
  std::unordered_map<int, Entry> entries_;
  int last_ = 0;
};

HandleTable& handles();

}  // namespace qd
