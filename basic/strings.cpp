// The string pool: objects come in blocks of 512, kept in a used list (live) and a
// free list (recycled, first in first out). Blocks are never returned to the system.
#include "strings.h"

#include <memory>
#include <vector>

#include "counters.h"

namespace qd {
namespace {

constexpr int kBlockSize = 512;

struct StringList {
  qdStr head{{}, &head, &head};

  void append(qdStr* s) {
    s->prev = head.prev;
    s->next = &head;
    head.prev->next = s;
    head.prev = s;
  }
  static void unlink(qdStr* s) {
    s->prev->next = s->next;
    s->next->prev = s->prev;
  }
  bool empty() const { return head.next == &head; }
  void clear() { head.next = head.prev = &head; }
};

StringList usedStrings, freeStrings;
std::vector<std::unique_ptr<qdStr[]>> blocks;

qdStr* allocate() {
  if (freeStrings.empty()) {
    blocks.push_back(std::make_unique<qdStr[]>(kBlockSize));
    qdStr* block = blocks.back().get();
    for (int i = 0; i < kBlockSize; ++i) freeStrings.append(&block[i]);
  }
  qdStr* s = freeStrings.head.next;
  StringList::unlink(s);
  usedStrings.append(s);
  return s;
}

}  // namespace

qdStr* strNew(std::string_view text) {
  qdStr* s = allocate();
  s->text.assign(text);
  ++basicCounters.liveStrings;
  return s;
}

void strRelease(qdStr* s) {
  if (!s) return;
  std::string().swap(s->text);  // frees the text storage
  StringList::unlink(s);
  freeStrings.append(s);
  --basicCounters.liveStrings;
}

std::string strTake(qdStr* s) {
  if (!s) return {};
  std::string text = std::move(s->text);
  strRelease(s);
  return text;
}

void stringsReset() {
  // Objects of earlier runs stay in their blocks; both lists start empty again.
  usedStrings.clear();
  freeStrings.clear();
  for (auto& block : blocks)
    for (int i = 0; i < kBlockSize; ++i) freeStrings.append(&block[i]);
  basicCounters.liveStrings = 0;
}

void stringsReleaseAll() {
  while (!usedStrings.empty()) strRelease(usedStrings.head.next);
}

}  // namespace qd
