/*
 * Times an escape-time count over an 800x600 grid, at most 200 iterations a point, and reports the
 * iterations summed over all points.
 */
#include "bench.h"
static int mandel(void) {
  int count = 0;
  for (int py = 0; py < 600; py++) {
    float ci = py * 2.0f / 600 - 1.0f;
    for (int px = 0; px < 800; px++) {
      float cr = px * 3.0f / 800 - 2.0f;
      float zr = 0, zi = 0;
      int n = 0;
      /* Stops once |z|^2 reaches 4 or after 200 steps. */
      while (n < 200 && zr * zr + zi * zi < 4) {
        float t = zr * zr - zi * zi + cr;
        zi = 2 * zr * zi + ci;
        zr = t;
        n++;
      }
      count += n;
    }
  }
  return count;
}
int main(void) {
  double t = now();
  int r = mandel();
  report(t, r);
}
