// With the fixed clock the capture follows the program's own time exactly: Delay
// moves the clock without waiting, and each change lands at its clock time.
// env: QUENDEL_CLOCK=fixed:16
// env: QUENDEL_AUDIO_OUT=fixed_clock.wav
// expect-stdout: done
// audio: 0 0 0 left length 0.3 0.307
// audio: 1 0 0 left onset 0.4999 0.5001
// audio: 1 0 0 left length 0.3 0.307
// audio: 1 0.05 0.25 left rms 0.34 0.365
#include "tests/support/module.h"

void __MAIN(void) {
  int sound = _floadsound(__qdStrConst("fixtures/sine.wav"));
  CHECK(sound != 0);
  for (int i = 0; i < 2; ++i) {
    int channel = _fplaysound(sound);
    _fdelay(300);
    _fstopchannel(channel);
    _fdelay(200);
  }
  LOG("done");
}
