// Broken, missing and foreign files fail to load with 0; handles of 0 and channel
// handles never issued are harmless; the CD channel answers although nothing plays.
// env: QUENDEL_AUDIO_OUT=bad_input.wav
// expect-stdout: done
#include "tests/support/module.h"

static const char* const kBadSamples[] = {
    "fixtures/bad_truncated.wav", "fixtures/bad_lying.wav", "fixtures/bad_zero_channels.wav",
    "fixtures/bad_zero_rate.wav", "fixtures/bad_empty.wav", "fixtures/bad_truncated.ogg",
    "fixtures/bad_corrupt.ogg", "fixtures/bad_truncated.mp3", "fixtures/bad_garbage.mp3",
    "fixtures/bad_text.txt", "fixtures/missing.wav", "fixtures/tone.mid", "",
};
static const char* const kBadMusic[] = {
    "fixtures/bad_truncated.wav", "fixtures/bad_zero_channels.wav", "fixtures/bad_truncated.ogg",
    "fixtures/bad_garbage.mp3", "fixtures/bad_truncated.mod", "fixtures/bad_truncated.mid",
    "fixtures/bad_corrupt.mid", "fixtures/bad_text.txt", "fixtures/missing.mid", "",
};

void __MAIN(void) {
  for (unsigned i = 0; i < sizeof kBadSamples / sizeof kBadSamples[0]; ++i) {
    if (_floadsound(__qdStrConst(kBadSamples[i])) != 0) FAIL(kBadSamples[i]);
    if (_fload3dsound(__qdStrConst(kBadSamples[i])) != 0) FAIL(kBadSamples[i]);
  }
  for (unsigned i = 0; i < sizeof kBadMusic / sizeof kBadMusic[0]; ++i)
    if (_fplaymusic(__qdStrConst(kBadMusic[i])) != 0) FAIL(kBadMusic[i]);

  /* Sound 0 and channel 0: nothing happens, 0 comes back. */
  CHECK(_fplaysound(0) == 0);
  _ffreesound(0);
  _floopsound(0);
  _fsoundpitch(0, 1000);
  _fsoundvolume(0, 0.5f);
  _fsoundpan(0, 0.5f);
  _fstopchannel(0);
  CHECK(_fchannelplaying(0) == 0);

  /* Channel handles never issued, of any value. */
  static const int kBogus[] = {1, 7, 12345, -1, 0x7fffffff, (int)0x80000000};
  for (unsigned i = 0; i < sizeof kBogus / sizeof kBogus[0]; ++i) {
    int c = kBogus[i];
    _fstopchannel(c);
    _fpausechannel(c);
    _fresumechannel(c);
    _fchannelpitch(c, 22050);
    _fchannelvolume(c, 0.5f);
    _fchannelpan(c, -0.5f);
    CHECK(_fchannelplaying(c) == 0);
  }

  /* A sound's handle is no channel handle. */
  int sound = _floadsound(__qdStrConst("fixtures/sine_short.wav"));
  CHECK(sound != 0);
  CHECK(_fchannelplaying(sound) == 0);
  _fstopchannel(sound);

  /* The CD channel: always the same, always "playing", deaf to pitch and pan. */
  int cd = _fplaycdtrack(1, 1);
  CHECK(cd != 0);
  CHECK(_fplaycdtrack(2, 2) == cd);
  CHECK(_fplaycdtrack(3, 3) == cd);
  CHECK(_fchannelplaying(cd) == 1);
  _fchannelpitch(cd, 1000);
  _fchannelpan(cd, 1.0f);
  _fchannelvolume(cd, 0.5f);
  _fpausechannel(cd);
  _fstopchannel(cd);
  CHECK(_fchannelplaying(cd) == 1);
  LOG("done");
}
