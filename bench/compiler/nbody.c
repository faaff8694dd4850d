/*
 * Times 400,000 steps of a five-body gravity simulation in single-precision floats, then reports
 * the first body's x position in millionths.
 */
#include <math.h>
#include "bench.h"
typedef struct { float x, y, z, vx, vy, vz, mass; } Body;
static Body bodies[5] = {{0, 0, 0, 0, 0, 0, 39.47f},
                         {4.84f, -1.16f, -0.10f, 0.60f, 2.81f, -0.02f, 0.037f},
                         {8.34f, 4.12f, -0.40f, -1.01f, 1.82f, 0.008f, 0.011f},
                         {12.89f, -15.11f, -0.22f, 1.08f, 0.86f, -0.01f, 0.0017f},
                         {15.37f, -25.91f, 0.17f, 0.97f, 0.59f, -0.03f, 0.002f}};
/* Each pair is visited once (j > i) and gets equal and opposite pushes, each scaled by the other
   body's mass; positions move only after every velocity is updated. */
static void advance(float dt) {
  for (int i = 0; i < 5; i++) {
    Body* a = &bodies[i];
    for (int j = i + 1; j < 5; j++) {
      Body* b = &bodies[j];
      float dx = a->x - b->x, dy = a->y - b->y, dz = a->z - b->z;
      float d2 = dx * dx + dy * dy + dz * dz;
      /* mag is dt / d^3, so dx * mag is the unit direction times dt / d^2. */
      float mag = dt / (d2 * sqrtf(d2));
      float am = a->mass * mag, bm = b->mass * mag;
      a->vx -= dx * bm; a->vy -= dy * bm; a->vz -= dz * bm;
      b->vx += dx * am; b->vy += dy * am; b->vz += dz * am;
    }
  }
  for (int i = 0; i < 5; i++) {
    Body* a = &bodies[i];
    a->x += dt * a->vx; a->y += dt * a->vy; a->z += dt * a->vz;
  }
}
int main(void) {
  double t = now();
  for (int k = 0; k < 400000; k++) advance(0.01f);
  /* Rounding x * 1e6 to an integer makes small float differences show in the result. */
  report(t, (long long)lrintf(bodies[0].x * 1000000));
}
