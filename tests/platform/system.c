// The system commands: CommandLine, GetEnv and SetEnv, SystemProperty with the
// answers for Linux (names in any letter case).
// args: -a   b
// env: QD_TEST_VALUE=hello there
// env: TEMP=
// env: TMP=
// expect-stdout: system ok
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "platform_test.h"

static qdStr* prop(const char* name) { return _fsystemproperty(S(name)); }

void __MAIN(void) {
  CHECK_STR("CommandLine", _fcommandline(), S("-a b"));

  CHECK_STR("GetEnv", _fgetenv(S("QD_TEST_VALUE")), S("hello there"));
  CHECK_STR("GetEnv of an unset variable", _fgetenv(S("QD_NOT_SET_ANYWHERE")), S(""));
  _fsetenv(S("QD_NEW"), S("1"));
  CHECK_STR("GetEnv after SetEnv", _fgetenv(S("QD_NEW")), S("1"));
  _fsetenv(S("QD_NEW"), S("two"));
  CHECK_STR("GetEnv after a second SetEnv", _fgetenv(S("QD_NEW")), S("two"));
  _fsetenv(S("QD_NEW"), S(""));
  CHECK_STR("SetEnv of \"\" removes it", _fgetenv(S("QD_NEW")), S(""));
  _fsetenv(S("QD_EQ=x"), S("y"));
  CHECK_STR("the name ends at the first =", _fgetenv(S("QD_EQ")), S("x=y"));
  _fsetenv(S(""), S("nothing"));

  qdStr* appdir = prop("appdir");
  CHECK_STR("appdir in capitals", prop("APPDIR"), COPY(appdir));
  CHECK_STR("appdir mixed", prop("AppDir"), COPY(appdir));
  CHECK_STR("appdir is qdrun's folder", _fright(COPY(appdir), 5), S("/bin/"));
  CHECK_INT("appdir exists", _ffiletype(appdir), 2);
  CHECK_STR("cpu", prop("CPU"), S("Intel"));
  CHECK_STR("os", _fleft(prop("os"), 6), S("Linux "));
  CHECK_STR("tempdir", prop("TempDir"), CAT(_fgetenv(S("TMP")), S("/")));
  CHECK_STR("windowsdir", prop("windowsdir"), S(""));
  CHECK_STR("systemdir", prop("systemdir"), S(""));
  CHECK_STR("apphwnd", prop("apphwnd"), S(""));
  CHECK_STR("apphinstance", prop("apphinstance"), S(""));
  CHECK_STR("direct3d7", prop("direct3d7"), S(""));
  CHECK_STR("direct3ddevice7", prop("Direct3DDevice7"), S(""));
  CHECK_STR("directdraw7", prop("directdraw7"), S(""));
  CHECK_STR("directinput7", prop("directinput7"), S(""));
  CHECK_STR("an unknown name", prop("favourite colour"), S(""));
  LOG("system ok");
  _fruntimestats();
}
