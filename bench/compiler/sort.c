/*
 * Fills a million values from a fixed-seed linear congruential generator, times an in-place
 * quicksort, and reports the smallest, middle and largest values summed.
 */
#include "bench.h"
#define N 1000000
static int values[N + 1];
static void quicksort(int lo, int hi) {
  while (lo < hi) {
    int pivot = values[(lo + hi) >> 1];
    int i = lo, j = hi;
    while (i <= j) {
      while (values[i] < pivot) i++;
      while (values[j] > pivot) j--;
      if (i <= j) {
        int t = values[i]; values[i] = values[j]; values[j] = t;
        i++; j--;
      }
    }
    /* Recursing on the smaller side and looping on the larger keeps recursion depth logarithmic. */
    if (j - lo < hi - i) { quicksort(lo, j); lo = i; }
    else { quicksort(i, hi); hi = j; }
  }
}
int main(void) {
  unsigned seed = 12345;
  for (int i = 0; i < N; i++) {
    seed = seed * 1103515245u + 12345u;
    /* Takes the 20 bits above the low 8, so values range 0 to 1,048,575. */
    values[i] = (int)((seed >> 8) & 0xFFFFF);
  }
  double t = now();
  quicksort(0, N - 1);
  report(t, values[0] + values[N / 2] + values[N - 1]);
}
