// The system commands through the launcher (no debugger): its own path is not part of
// CommandLine, and it sets up the private TEMP folder as qdrun does. The launcher shows
// only errors, so the run ends by reporting "launcher ok" as one.
// host: launcher
// env: SDL_VIDEODRIVER=offscreen
// args: first  second
// env: TEMP=
// env: TMP=
// expect-stderr: launcher ok
// reject-stderr: check failed
#include "platform_test.h"

void __MAIN(void) {
  CHECK_STR("CommandLine", _fcommandline(), S("first second"));
  qdStr* temp = _fgetenv(S("TEMP"));
  CHECK_STR("TEMP is TMP", COPY(temp), _fgetenv(S("TMP")));
  CHECK_STR("lower case", _flower(COPY(temp)), COPY(temp));
  CHECK_INT("a folder", _ffiletype(COPY(temp)), 2);
  CHECK_STR("appdir", _fright(_fsystemproperty(S("appdir")), 5), S("/bin/"));
  __qdStrRelease(temp);
  FAIL("launcher ok");
}
