// A converted text stays valid for 255 further conversions; the 257th reuses the
// first buffer.
// expect-stdout: ring ok
#include "tests/support/module.h"

/* Modules link against the runtime only, not the C library. */
static int same(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

void __MAIN(void) {
  const char* first = __qdStrToCStr(__qdStrConst("first text"));
  const char* second = __qdStrToCStr(__qdStrConst("second"));
  CHECK(second != first);
  for (int i = 2; i < 256; ++i) __qdStrToCStr(__qdStrConst("filler"));
  CHECK(same(first, "first text"));
  const char* again = __qdStrToCStr(__qdStrConst("reuse"));
  CHECK(again == first);
  CHECK(same(first, "reuse"));
  CHECK(same(__qdStrToCStr(__qdStrConst("")), ""));
  LOG("ring ok");
}
