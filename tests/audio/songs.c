// A MIDI song (an organ A4 for one second, one second of rest) sounds for about a
// second and loops after two; a tracker module sounds too, at its own volume. The fixed
// clock keeps those times exact on a loaded machine.
// env: QUENDEL_CLOCK=fixed:16
// env: QUENDEL_AUDIO_OUT=songs.wav
// expect-stdout: done
// audio: 0 0.1 0.9 left rms 0.02 1
// audio: 0 0 0 left length 0.95 1.5
// audio: 1 0 0 left onset 1.95 2.05
// audio: 1 0.1 0.9 left rms 0.02 1
// audio: 2 0.1 0.9 left rms 0.33 0.41
// audio: 2 1.2 1.4 left rms 0.08 0.1
#include "tests/support/module.h"

void __MAIN(void) {
  int midi = _fplaymusic(__qdStrConst("fixtures/tone.mid"));
  CHECK(midi != 0);
  _fchannelpitch(midi, 1000); /* songs have no pitch: nothing happens */
  _fdelay(3500);
  CHECK(_fchannelplaying(midi) == 1); /* looping: never finished */
  _fstopchannel(midi);
  CHECK(_fchannelplaying(midi) == 0);
  _fdelay(1000);
  int module = _fplaymusic(__qdStrConst("fixtures/tone.mod"));
  CHECK(module != 0 && module != midi);
  _fdelay(1000);
  _fchannelvolume(module, 0.25f);
  _fdelay(500);
  _fstopchannel(module);
  LOG("done");
}
