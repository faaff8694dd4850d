// Data statements read through the cursor with each reader's conversions; a restore
// point rewinds; reading past the end stops the program with "Out of data".
// expect-exit: 1
// expect-stdout: 42 -2 1 1.5 0.0 2.0 42 x7
// expect-stdout: 42
// expect-stderr: Out of data
// reject-stderr: after the error
#include "tests/support/module.h"

const qdData __DATA[] = {
    {1, 0, {.i = 42}},
    {2, 0, {.f = -2.7f}},
    {4, 0, {.text = "1x"}},
    {4, 0, {.text = "1.5"}},
    {4, 0, {.text = "x"}},
    {2, 0, {.f = 2.0f}},
    {1, 0, {.i = 42}},
    {4, 0, {.text = "x7"}},
    {0, 0, {0}},
};

static qdStr* spaced(qdStr* line, qdStr* item) { return __qdStrConcat(__qdStrConcat(line, __qdStrConst(" ")), item); }

void __MAIN(void) {
  __qdRestore(__DATA);
  qdStr* line = __qdStrFromInt(__qdReadInt());
  line = spaced(line, __qdStrFromInt(__qdReadInt()));
  line = spaced(line, __qdStrFromInt(__qdReadInt()));
  line = spaced(line, __qdStrFromFloat(__qdReadFloat()));
  line = spaced(line, __qdStrFromFloat(__qdReadFloat()));
  line = spaced(line, __qdReadStr());
  line = spaced(line, __qdReadStr());
  line = spaced(line, __qdReadStr());
  LOG_STR(line);

  __qdRestore(&__DATA[6]);
  LOG_INT(__qdReadInt());
  __qdReadStr();
  __qdReadFloat();
  LOG("after the error");
}
