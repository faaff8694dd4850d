/*
 * Times a naive doubly recursive fib(35) and reports milliseconds and the result.
 */
#include "bench.h"
static int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
int main(void) {
  double t = now();
  int r = fib(35);
  report(t, r);
}
