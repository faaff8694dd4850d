/* Timing for the C side of the compiler benchmarks: each program prints "ms N result R". */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
static double now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}
static void report(double start, long long result) { printf("ms %d result %lld\n", (int)(now() - start), result); }
