// ExecFile: a program is started with its parameters (a quoted
// path with a space, and a name found on PATH), a document or URL goes to xdg-open (here a
// stand-in on PATH that notes what it got), and nothing that cannot be started raises an
// error. The started scripts write marker files into the run's TEMP folder.
// env: TEMP=
// env: TMP=
// env: PATH=fixtures/fakebin:/usr/local/bin:/usr/bin:/bin
// expect-stdout: execfile ok
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "platform_test.h"

/* Waits up to 10 seconds for the file, then opens it for reading. */
static int wait_for(qdStr* path) {
  for (int i = 0; i < 200 && _ffiletype(COPY(path)) != 1; ++i) _fdelay(50);
  int file = _freadfile(path);
  if (!file) FAIL("the started program left no marker");
  return file;
}

void __MAIN(void) {
  qdStr* marker = temp_path("marker");
  _fexecfile(CAT3(S("  \"fixtures/make marker.sh\" "), COPY(marker), S(" hello \"two words\"   ")));
  int file = wait_for(COPY(marker));
  CHECK_STR("first parameter", _freadline(file), S("hello"));
  CHECK_STR("quoted parameter", _freadline(file), S("two words"));
  CHECK_INT("no more", _feof(file), 1);
  _fclosefile(file);
  _fdeletefile(marker);

  _fexecfile(S("qd-path-program x \"\" y"));
  file = wait_for(temp_path("on-path"));
  CHECK_STR("on PATH", _freadline(file), S("x"));
  CHECK_STR("an empty quoted parameter", _freadline(file), S(""));
  CHECK_STR("on PATH", _freadline(file), S("y"));
  _fclosefile(file);

  _fexecfile(S("FIXTURES\\README.TXT"));
  file = wait_for(temp_path("opened"));
  CHECK_STR("a document", _freadline(file), S("opened fixtures/readme.txt"));
  _fclosefile(file);
  _fdeletefile(temp_path("opened"));

  _fexecfile(S("https://example.com/page?x=1 ignored"));
  file = wait_for(temp_path("opened"));
  CHECK_STR("a URL", _freadline(file), S("opened https://example.com/page?x=1"));
  _fclosefile(file);

  _fexecfile(S("no-such-program-anywhere with arguments"));
  _fexecfile(S("fixtures/no-such-file"));
  _fexecfile(S(""));
  _fexecfile(S("\"unclosed quote"));
  LOG("execfile ok");
  _fruntimestats();
}
