// CallDLL against a small test library (calltest_library.cpp, built as
// build/lib/libqdcalltest.so): the library-name rule finds "qdcalltest.dll"; the function
// gets the banks' data pointers and sizes (null and 0 for bank 0) and its result comes
// back; a library or function that cannot be found gives 0 and no error.
// expect-stdout: calldll ok
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "platform_test.h"

void __MAIN(void) {
  int in = _fcreatebank(5), out = _fcreatebank(3);
  for (int i = 0; i < 5; ++i) _fpokebyte(in, i, 10 * (i + 1));
  CHECK_INT("result", _fcalldll(S("qdcalltest.dll"), S("qd_reverse_sum"), in, out), 150);
  CHECK_INT("output", _fpeekbyte(out, 0), 50);
  CHECK_INT("output", _fpeekbyte(out, 2), 30);
  CHECK_INT("again, from the cache", _fcalldll(S("qdcalltest.dll"), S("qd_reverse_sum"), in, out), 150);

  CHECK_INT("sizes", _fcalldll(S("qdcalltest.dll"), S("qd_describe"), in, out), 5003);
  CHECK_INT("no banks", _fcalldll(S("qdcalltest.dll"), S("qd_describe"), 0, 0), -3000000);
  CHECK_INT("no in bank", _fcalldll(S("qdcalltest.dll"), S("qd_describe"), 0, out), -1000000 + 3);
  int empty = _fcreatebank(0);
  CHECK_INT("an empty bank (data, size 0)", _fcalldll(S("qdcalltest.dll"), S("qd_describe"), in, empty), 5000);

  CHECK_INT("by path", _fcalldll(CAT(_fsystemproperty(S("appdir")), S("../lib/libqdcalltest.so")), S("qd_describe"), in, out), 5003);
  CHECK_INT("by path with \\", _fcalldll(CAT(_fsystemproperty(S("appdir")), S("..\\lib\\libqdcalltest.so")), S("qd_describe"), 0, out), -1000000 + 3);

  CHECK_INT("missing library", _fcalldll(S("no_such_library.dll"), S("qd_describe"), in, out), 0);
  CHECK_INT("missing function", _fcalldll(S("qdcalltest.dll"), S("no_such_function"), in, out), 0);
  CHECK_INT("still there", _fcalldll(S("qdcalltest.dll"), S("qd_describe"), in, out), 5003);
  _ffreebank(in);
  _ffreebank(out);
  _ffreebank(empty);
  LOG("calldll ok");
  _fruntimestats();
}
