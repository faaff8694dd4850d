/* A close prompt: the first close is cancelled, the second confirmed. */
#include "tests/support/module.h"

void __MAIN(void) {
  _fapptitle(__qdStrConst("Quendel prompt test"), __qdStrConst("Really quit?"));
  LOG("window open");
  _fdelay(60000);
  LOG("delay ran out");
}
