// A looped quarter-second sine played for 2 seconds: at full volume, at half volume,
// panned hard left, paused (silence), then resumed. Each stage measured in the capture;
// the fixed clock keeps the stages where the delays put them however loaded the machine.
// env: QUENDEL_CLOCK=fixed:16
// env: QUENDEL_AUDIO_OUT=level_pan.wav
// expect-stdout: done
// audio: 0 0.05 0.45 left freq 438 442
// audio: 0 0.05 0.45 left rms 0.34 0.365
// audio: 0 0.05 0.45 right rms 0.34 0.365
// audio: 0 0.55 0.95 left rms 0.165 0.187
// audio: 0 0.55 0.95 right rms 0.165 0.187
// audio: 0 1.05 1.45 left rms 0.34 0.365
// audio: 0 1.05 1.45 right rms 0 0.002
// audio: 0 0 0 left length 1.45 1.56
// audio: 1 0 0 left onset 1.95 2.06
// audio: 1 0.05 0.4 left rms 0.34 0.365
// audio: 1 0.05 0.4 left freq 438 442
#include "tests/support/module.h"

void __MAIN(void) {
  int sound = _floadsound(__qdStrConst("fixtures/sine_short.wav"));
  CHECK(sound != 0);
  _floopsound(sound);
  int channel = _fplaysound(sound);
  CHECK(channel != 0);
  _fdelay(500);
  _fchannelvolume(channel, 0.5f);
  _fdelay(500);
  _fchannelvolume(channel, 1.0f);
  _fchannelpan(channel, -1.0f);
  _fdelay(500);
  _fpausechannel(channel);
  CHECK(_fchannelplaying(channel) == 1); /* paused is still playing */
  _fdelay(500);
  _fresumechannel(channel);
  _fdelay(500);
  _fstopchannel(channel);
  CHECK(_fchannelplaying(channel) == 0);
  LOG("done");
}
