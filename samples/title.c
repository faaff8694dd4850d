/* The sample program: opens the start-up window, shows its title in the caption for a
   few seconds and ends. Until the compiler exists, samples are C built into modules. */
#include "tests/support/module.h"

void __MAIN(void) {
  _fapptitle(__qdStrConst("Quendel - sample program"), __qdStrConst(""));
  LOG("Quendel - sample program");
  _fdelay(3000);
}
