// Music streams of every format play the sine: WAV, raw, Ogg Vorbis, MP3, MP2, WMA,
// and an MP3 whose name is in capitals. Each plays 0.4 s, then 0.3 s of silence.
// env: QUENDEL_CLOCK=fixed:16
// env: QUENDEL_AUDIO_OUT=streams.wav
// expect-stdout: done
// audio: 0 0.05 0.35 left freq 438 442
// audio: 0 0.05 0.35 left rms 0.34 0.365
// audio: 1 0.05 0.35 left freq 438 442
// audio: 1 0.05 0.35 left rms 0.34 0.365
// audio: 2 0.05 0.35 left freq 438 442
// audio: 2 0.05 0.35 left rms 0.33 0.37
// audio: 3 0.05 0.35 left freq 438 442
// audio: 3 0.05 0.35 left rms 0.33 0.37
// audio: 4 0.05 0.35 left freq 438 442
// audio: 4 0.05 0.35 left rms 0.33 0.37
// audio: 5 0.05 0.35 left freq 438 442
// audio: 5 0.05 0.35 left rms 0.33 0.37
// audio: 6 0.05 0.35 right freq 438 442
// audio: 6 0.05 0.35 right rms 0.33 0.37
// audio: 7 0.05 0.35 left freq 874 886
#include "tests/support/module.h"

static const char* const kFiles[] = {
    "fixtures/sine.wav", "fixtures/sine.raw", "fixtures/sine.ogg", "fixtures/sine.mp3",
    "fixtures/sine.mp2", "fixtures/sine.wma", "fixtures/SONG.MP3",
};

void __MAIN(void) {
  enum { kCount = sizeof kFiles / sizeof kFiles[0] };
  int last = 0;
  for (int i = 0; i < kCount; ++i) {
    int channel = _fplaymusic(__qdStrConst(kFiles[i]));
    if (!channel) FAIL(kFiles[i]);
    CHECK(channel != last);
    last = channel;
    _fdelay(400);
    CHECK(_fchannelplaying(channel) == 1);
    _fstopchannel(channel);
    CHECK(_fchannelplaying(channel) == 0);
    _fdelay(300);
  }
  /* The same name again restarts that stream on the same channel; pitch applies. */
  int again = _fplaymusic(__qdStrConst("fixtures/sine.wav"));
  CHECK(again != 0 && again != last);
  _fchannelpitch(again, 88200);
  _fdelay(400);
  _fstopchannel(again);
  LOG("done");
}
