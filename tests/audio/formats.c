// The same 440 Hz sine at half amplitude, loaded from every sample format, plays at
// the same frequency and level: WAV in 16, 8, 24 bits, float and IMA ADPCM, at 22,050
// Hz, raw, Ogg Vorbis, MP3 and MP2 (so the Ogg and the MP3 match each other). Each
// plays 0.4 s, then 0.3 s of silence.
// env: QUENDEL_AUDIO_OUT=formats.wav
// expect-stdout: done
// audio: 0 0.05 0.35 left freq 438 442
// audio: 0 0.05 0.35 left rms 0.34 0.365
// audio: 1 0.05 0.35 left freq 438 442
// audio: 1 0.05 0.35 left rms 0.34 0.365
// audio: 2 0.05 0.35 left freq 438 442
// audio: 2 0.05 0.35 left rms 0.34 0.365
// audio: 3 0.05 0.35 left freq 438 442
// audio: 3 0.05 0.35 left rms 0.34 0.365
// audio: 4 0.05 0.35 left freq 438 442
// audio: 4 0.05 0.35 left rms 0.33 0.37
// audio: 5 0.05 0.35 left freq 438 442
// audio: 5 0.05 0.35 left rms 0.34 0.365
// audio: 6 0.05 0.35 left freq 438 442
// audio: 6 0.05 0.35 left rms 0.34 0.365
// audio: 7 0.05 0.35 left freq 438 442
// audio: 7 0.05 0.35 left rms 0.33 0.37
// audio: 8 0.05 0.35 left freq 438 442
// audio: 8 0.05 0.35 left rms 0.33 0.37
// audio: 9 0.05 0.35 left freq 438 442
// audio: 9 0.05 0.35 left rms 0.33 0.37
// audio: 10 0.05 0.35 left rms 0.34 0.365
// audio: 10 0.05 0.35 right rms 0 0.002
// audio: 11 0.05 0.35 left rms 0.165 0.19
// audio: 11 0.05 0.35 right rms 0.165 0.19
#include "tests/support/module.h"

static const char* const kFiles[] = {
    "fixtures/sine.wav", "fixtures/sine_u8.wav", "fixtures/sine_s24.wav", "fixtures/sine_f32.wav",
    "fixtures/sine_ima.wav", "fixtures/sine_22k.wav", "fixtures/sine.raw", "fixtures/sine.ogg",
    "fixtures/sine.mp3", "fixtures/sine.mp2",
};

void __MAIN(void) {
  enum { kCount = sizeof kFiles / sizeof kFiles[0] };
  int sounds[kCount];
  for (int i = 0; i < kCount; ++i) {
    sounds[i] = _floadsound(__qdStrConst(kFiles[i]));
    if (!sounds[i]) FAIL(kFiles[i]);
  }
  for (int i = 0; i < kCount; ++i) {
    int channel = _fplaysound(sounds[i]);
    _fdelay(400);
    _fstopchannel(channel);
    _fdelay(300);
  }
  /* A stereo file with the sine on its left only keeps its sides; loaded for 3D it
     is folded to mono (half the level) and, at the listener, plays on both sides. */
  int stereo = _floadsound(__qdStrConst("fixtures/sine_left.wav"));
  int folded = _fload3dsound(__qdStrConst("fixtures/sine_left.wav"));
  CHECK(stereo && folded);
  int channel = _fplaysound(stereo);
  _fdelay(400);
  _fstopchannel(channel);
  _fdelay(300);
  channel = _fplaysound(folded);
  _fdelay(400);
  _fstopchannel(channel);
  LOG("done");
}
