// The private TEMP folder under qdrun: TEMP and TMP name one folder,
// called "quendel-" and twelve small letters or digits, and programs can use it.
// env: TEMP=
// env: TMP=
// expect-stdout: temp folder ok
#include "platform_test.h"

void __MAIN(void) {
  qdStr* temp = _fgetenv(S("TEMP"));
  CHECK_STR("TMP", _fgetenv(S("TMP")), COPY(temp));
  qdStr* name = _fright(COPY(temp), 21);
  CHECK_STR("name", _fleft(COPY(name), 9), S("/quendel-"));
  CHECK_STR("lower case", _flower(COPY(name)), COPY(name));
  CHECK_INT("a folder", _ffiletype(COPY(temp)), 2);
  CHECK_STR("tempdir", _fsystemproperty(S("tempdir")), CAT(COPY(temp), S("/")));
  write_bytes(CAT(COPY(temp), S("\\scratch.txt")), "x", 1);
  CHECK_INT("usable", _ffilesize(CAT(COPY(temp), S("/scratch.txt"))), 1);
  __qdStrRelease(name);
  __qdStrRelease(temp);
  LOG("temp folder ok");
}
