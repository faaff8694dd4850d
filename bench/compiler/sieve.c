/*
 * Times ten runs of a sieve of Eratosthenes up to 2,000,000 and reports the prime count.
 */
#include "bench.h"
#define N 2000000
static int flags[N + 1];
static int sieve(void) {
  int count = 0;
  for (int i = 2; i <= N; i++) flags[i] = 1;
  for (int i = 2; i <= N; i++)
    if (flags[i]) {
      count++;
      /* Starts at 2i, so a composite may be cleared once per prime factor. */
      for (int j = i + i; j <= N; j += i) flags[j] = 0;
    }
  return count;
}
int main(void) {
  double t = now();
  int r = 0;
  for (int k = 0; k < 10; k++) r = sieve();
  report(t, r);
}
