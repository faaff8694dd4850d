/* Stops itself, then waits in Delay forever: a host resumes it, pauses and resumes
   it again, and finally ends it. */
#include "tests/support/module.h"

void __MAIN(void) {
  LOG("started");
  _fstop();
  LOG("resumed from Stop");
  for (;;) _fdelay(5);
}
