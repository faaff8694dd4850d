// Bump allocation for the nodes of the syntax tree and of the IR: a program makes millions
// of small nodes that live and die together, so they are carved out of large blocks and
// freed with them, without a destructor call or a free per node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace qbc {

class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // A node that needs no destructor, as none is ever called.
  template <typename T, typename... Args>
  T* make(Args&&... args) {
    static_assert(std::is_trivially_destructible_v<T>, "arena nodes are never destroyed");
    return new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }

  void* allocate(size_t size, size_t align) {
    uintptr_t at = (reinterpret_cast<uintptr_t>(next_) + (align - 1)) & ~uintptr_t(align - 1);
    if (!next_ || at + size > reinterpret_cast<uintptr_t>(end_)) {
      grow(size + align);
      at = (reinterpret_cast<uintptr_t>(next_) + (align - 1)) & ~uintptr_t(align - 1);
    }
    next_ = reinterpret_cast<char*>(at + size);
    used_ += size;
    return reinterpret_cast<void*>(at);
  }

  // Bytes handed out so far: a measure of how big the tree is.
  size_t used() const { return used_; }

 private:
  void grow(size_t atLeast) {
    // Blocks grow with the arena, so that a small program stays small and a big one
    // needs few blocks.
    size_t size = blocks_.empty() ? kFirstBlock : std::min(kLastBlock, blockSize_ * 2);
    if (size < atLeast) size = atLeast;
    blockSize_ = size;
    blocks_.push_back(std::unique_ptr<char[]>(new char[size]));
    next_ = blocks_.back().get();
    end_ = next_ + size;
  }

  // Blocks stay small enough for malloc to keep when freed and hand out again, so that a
  // tree freed while another grows gives it pages already in use.
  static constexpr size_t kFirstBlock = 4096, kLastBlock = 64 << 10;
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t blockSize_ = 0, used_ = 0;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

// A list of node pointers held in an arena, like the nodes themselves.
template <typename T>
class ArenaList {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* operator[](size_t i) const { return items_[i]; }
  T* const* begin() const { return items_; }
  T* const* end() const { return items_ + size_; }
  T* back() const { return items_[size_ - 1]; }

  void push_back(T* item, Arena& arena) {
    if (size_ == capacity_) {
      uint32_t capacity = capacity_ ? capacity_ * 2 : 2;
      T** items = static_cast<T**>(arena.allocate(capacity * sizeof(T*), alignof(T*)));
      if (size_) std::memcpy(items, items_, size_ * sizeof(T*));
      items_ = items;
      capacity_ = capacity;
    }
    items_[size_++] = item;
  }

 private:
  T** items_ = nullptr;
  uint32_t size_ = 0, capacity_ = 0;
};

}  // namespace qbc
