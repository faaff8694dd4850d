// String and math commands through their link names: strings in and out as objects,
// floats in SSE registers; the generator from its start state.
// expect-stdout: ell|aaaaaa|abc  |ef|000000FF|6|-1
// expect-stdout: 1.0 1.0 -135.0 3.0
// expect-stdout: 4660 224942860
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
// expect-stderr: Program has ended
#include "tests/support/module.h"

static qdStr* joined(qdStr* line, const char* separator, qdStr* item) {
  return __qdStrConcat(__qdStrConcat(line, __qdStrConst(separator)), item);
}

void __MAIN(void) {
  qdStr* line = _fmid(__qdStrConst("hello"), 2, 3);
  line = joined(line, "|", _freplace(__qdStrConst("aaa"), __qdStrConst("a"), __qdStrConst("aa")));
  line = joined(line, "|", _flset(__qdStrConst("abc"), 5));
  line = joined(line, "|", _frset(__qdStrConst("abcdef"), 2));
  line = joined(line, "|", _fhex(255));
  line = joined(line, "|", __qdStrFromInt(_finstr(__qdStrConst("abcabc"), __qdStrConst("c"), 4)));
  line = joined(line, "|", __qdStrFromInt(_fasc(__qdStrConst(""))));
  LOG_STR(line);

  line = __qdStrFromFloat(_fsin(90.0f));
  line = joined(line, " ", __qdStrFromFloat(_fsqr(1.0f)));
  line = joined(line, " ", __qdStrFromFloat(_fatan2(-1.0f, -1.0f)));
  line = joined(line, " ", __qdStrFromFloat(__qdFPow(__qdFAbs(-9.0f), 0.5f)));
  LOG_STR(line);

  int start = _frndseed();
  _frnd(0.0f, 1.0f);
  LOG_STR(joined(__qdStrFromInt(start), " ", __qdStrFromInt(_frndseed())));
  _fruntimestats();
}
