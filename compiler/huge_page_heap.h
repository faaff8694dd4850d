// The compiler's heap in transparent huge pages.
#pragma once

namespace qbc {

// Reserves the heap in one piece marked for transparent huge pages and keeps every
// thread's allocations in it. Call first thing in main(); with another allocator (a
// sanitizer's, a profiler's) it changes nothing.
void useHugePageHeap();

}  // namespace qbc
