// Timers tick on the clock: after three periods of other work WaitTimer returns at
// least 3, and the ticks counted always add up to the periods elapsed.
// expect-stdout: timers ok
#include "tests/support/module.h"

void __MAIN(void) {
  int timer = _fcreatetimer(50); /* 20 ms */
  int start = _fmillisecs();
  _fdelay(61);
  int ticks = _fwaittimer(timer);
  CHECK(ticks >= 3);
  int total = ticks;
  for (int i = 0; i < 5; ++i) {
    int n = _fwaittimer(timer);
    CHECK(n >= 1);
    total += n;
  }
  int elapsed = _fmillisecs() - start;
  CHECK(total == elapsed / 20);
  _ffreetimer(timer);
  _ffreetimer(timer); /* not live any more: nothing happens */
  _ffreetimer(12345);

  /* Delay of zero or less only handles pending events. */
  int before = _fmillisecs();
  _fdelay(0);
  _fdelay(-5);
  CHECK(_fmillisecs() - before < 50);
  LOG("timers ok");
}
