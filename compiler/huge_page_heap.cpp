// A big program makes the compiler touch hundreds of megabytes once each (syntax tree, IR,
// assembly text, module image); in 4 KB pages their page faults took a third of its time.
// The kernel backs a region marked MADV_HUGEPAGE with 2 MB pages, a five-hundredth of
// the faults. A mark holds for the mapping as it is, and the heap grows in new mappings
// that lack it, so the heap is grown once by a reserve large enough for any program and
// marked then. The reserve is only address space until it is touched.
#include "huge_page_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace qbc {

void useHugePageHeap() {
  constexpr size_t kReserve = size_t(1) << 30, kHugePage = size_t(2) << 20;
  // Every thread allocates from the one heap, blocks below 32 MB included (larger ones
  // are mapped on their own), and nothing goes back to the system before exit.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // A block larger than the heap's free room grows the heap by itself plus the padding.
  uintptr_t start = reinterpret_cast<uintptr_t>(sbrk(0));
  mallopt(M_TOP_PAD, int(kReserve));
  void* volatile probe = std::malloc(kHugePage);
  std::free(probe);
  mallopt(M_TOP_PAD, 128 << 10);  // the usual padding from here on
  uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
  start = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace qbc
