/* Opens the start-up window with a title, then waits until it is closed. */
#include "tests/support/module.h"

void __MAIN(void) {
  _fapptitle(__qdStrConst("Quendel window test"), __qdStrConst(""));
  LOG("window open");
  _fdelay(60000);
  LOG("delay ran out");
}
