/* For the hosts test (unit/hosts_test.cpp): writes the value of TEMP into the file named by
   the first word of the command line (whole, through a copy); with a second word, then
   waits until the host is ended from outside. */
#include "tests/platform/platform_test.h"

void __MAIN(void) {
  qdStr* line = _fcommandline();
  int space = _finstr(COPY(line), S(" "), 1);
  qdStr* report = space ? _fleft(COPY(line), space - 1) : COPY(line);
  __qdStrRelease(line);
  if (_flen(COPY(report)) == 0) {
    __qdStrRelease(report);
    return;
  }
  qdStr* part = CAT(COPY(report), S(".part"));
  int file = _fwritefile(COPY(part));
  _fwriteline(file, _fgetenv(S("TEMP")));
  _fclosefile(file);
  _fcopyfile(COPY(part), report);
  _fdeletefile(part);
  if (space)
    for (;;) _fdelay(1000);
}
