// The compiler's heap once useHugePageHeap() ran: one mapping marked for transparent huge
// pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "huge_page_heap.h"

namespace {

struct Mapping {
  std::string name;   // "[heap]", a file, or empty for anonymous memory
  std::string flags;  // the VmFlags line of /proc/self/smaps
};

// The mapping that holds `address`.
Mapping mappingOf(const void* address) {
  uintptr_t at = reinterpret_cast<uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  Mapping found;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    uintptr_t from, to;
    char dash;
    std::istringstream fields(line);
    if (line.find(':') > line.find(' ') && fields >> std::hex >> from >> dash >> to && dash == '-') {
      inside = at >= from && at < to;
      if (inside) {
        std::string skip;
        for (int i = 0; i < 4; ++i) fields >> skip;  // permissions, offset, device, inode
        fields >> found.name;
      }
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      found.flags = line + " ";
    }
  }
  return found;
}

// Blocks freed when the test leaves, skipped or not.
struct Blocks {
  std::vector<void*> all;
  ~Blocks() {
    for (void* b : all) std::free(b);
  }
};

// Once the heap's first room (filled before main) is used up, blocks of every size the
// compiler makes, from any thread, lie in the marked mapping.
TEST(HugePageHeap, BlocksOfEverySizeAndThreadComeFromTheMarkedHeap) {
  qbc::useHugePageHeap();
  for (size_t size : {size_t(64), size_t(200) << 10, size_t(3) << 20, size_t(20) << 20}) {
    SCOPED_TRACE(size);
    Blocks blocks;
    for (size_t total = 0; total < (size_t(40) << 20); total += size) blocks.all.push_back(std::malloc(size));
    std::thread([&] { blocks.all.push_back(std::malloc(size)); }).join();
    for (void* b : {blocks.all[blocks.all.size() - 2], blocks.all.back()}) {
      Mapping m = mappingOf(b);
      if (m.name != "[heap]" && size == 64) GTEST_SKIP() << "the allocator is not the C library's";
      EXPECT_EQ(m.name, "[heap]");
      EXPECT_NE(m.flags.find(" hg "), std::string::npos) << m.flags;
    }
  }
}

}  // namespace
