// A freed sound's handle is no longer a sound.
// env: QUENDEL_AUDIO_OUT=stale_sound.wav
// expect-exit: 1
// expect-stderr: Sound does not exist
#include "tests/support/module.h"

void __MAIN(void) {
  int sound = _floadsound(__qdStrConst("fixtures/sine_short.wav"));
  CHECK(sound != 0);
  _ffreesound(sound);
  _fplaysound(sound);
}
