// Channel handles: once the pool has gone round, a later PlaySound hands out the
// handle of a sound that has finished; 5,000 plays of a looping sound that are never
// stopped all get distinct handles (the pool grows past its 4,096 entries).
// env: QUENDEL_AUDIO_OUT=pool.wav
// expect-stdout: reused
// expect-stdout: distinct
#include "tests/support/module.h"

enum { kPool = 4096, kPlays = 5000 };
static int handles[kPlays];

/* Shell sort: modules call no C library. */
static void sort(int* a, int n) {
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i; j >= gap && a[j - gap] > a[j]; j -= gap) {
        int t = a[j];
        a[j] = a[j - gap];
        a[j - gap] = t;
      }
}

void __MAIN(void) {
  int shortSound = _floadsound(__qdStrConst("fixtures/sine_short.wav"));
  CHECK(shortSound != 0);
  _fsoundvolume(shortSound, 0.0f);
  int first = _fplaysound(shortSound), last = first;
  for (int i = 1; i < kPool; ++i) {
    last = _fplaysound(shortSound);
    CHECK(last == first + i); /* new channel objects, numbered in turn */
  }
  _fdelay(400); /* every one has finished */
  CHECK(_fchannelplaying(first) == 0 && _fchannelplaying(last) == 0);
  int again = _fplaysound(shortSound);
  CHECK(again >= first && again <= last);
  LOG("reused");

  int loop = _floadsound(__qdStrConst("fixtures/sine_short.wav"));
  _floopsound(loop);
  _fsoundvolume(loop, 0.0f);
  for (int i = 0; i < kPlays; ++i) {
    handles[i] = _fplaysound(loop);
    CHECK(handles[i] != 0);
  }
  sort(handles, kPlays);
  for (int i = 1; i < kPlays; ++i) CHECK(handles[i] != handles[i - 1]);
  LOG("distinct");
}
