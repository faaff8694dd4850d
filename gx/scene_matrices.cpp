// The one place where the engine's matrices become GL's. The engine works as the scene
// device's callers expect: left-handed (+z forward), row vectors (v' = v M), projected
// depth 0 at the near plane to 1 at the far plane. A row-vector matrix stored row by row
// has the memory layout of the column-vector matrix GL loads, so no transposition is
// needed; what differs is the eye space and the depth range:
//   - GL's eye space looks down -z: the modelview ends with Z = diag(1, 1, -1, 1), and
//     the projection starts with Z again, so clip coordinates are the engine's own and
//     lighting, fog, texture generation and spot cones work in GL's usual eye space;
//   - GL's clip depth runs -w..w: the projection ends with z' = 2z - w, so the depth
//     buffer holds the same 0..1 values as the engine's projection gives.
// Winding is untouched (x, y and w are the engine's), and the canvas's top row is GL's
// first texture row, so texture v needs no flip; only the read-back turns GL's
// bottom-up rows into the canvas's top-down ones (gxGLContext::readBack).
#include "scene_gl.h"

#include <cstring>

namespace gxSceneMatrices {

namespace {
void identity(float out[16]) {
  std::memset(out, 0, sizeof(float) * 16);
  out[0] = out[5] = out[10] = out[15] = 1;
}
// Z on the left: negates row 2 (what an eye-space z contributes).
void mirrorRow(float m[16]) {
  for (int c = 0; c < 4; ++c) m[8 + c] = -m[8 + c];
}
}  // namespace

void fromTransform(const float* t, float out[16]) {
  identity(out);
  if (!t) return;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) out[r * 4 + c] = t[r * 3 + c];
}

void multiply(const float a[16], const float b[16], float out[16]) {
  float r[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
  std::memcpy(out, r, sizeof r);
}

void viewOnly(const float view[16], float out[16]) {
  std::memcpy(out, view, sizeof(float) * 16);
  for (int r = 0; r < 4; ++r) out[r * 4 + 2] = -out[r * 4 + 2];  // Z on the right: column 2
}

void modelView(const float world[16], const float view[16], float out[16]) {
  float m[16];
  multiply(world, view, m);
  viewOnly(m, out);
}

void projection(const float p[16], float out[16]) {
  std::memcpy(out, p, sizeof(float) * 16);
  mirrorRow(out);
  for (int r = 0; r < 4; ++r) out[r * 4 + 2] = 2 * out[r * 4 + 2] - out[r * 4 + 3];
}

void perspective(float n, float f, float w, float h, float out[16]) {
  std::memset(out, 0, sizeof(float) * 16);
  out[0] = 2 * n / w;
  out[5] = 2 * n / h;
  out[10] = f / (f - n);
  out[11] = 1;
  out[14] = -n * f / (f - n);
}

void orthographic(float n, float f, float w, float h, float out[16]) {
  identity(out);
  out[0] = 2 / w;
  out[5] = 2 / h;
  out[10] = 1 / (f - n);
  out[14] = -n / (f - n);
}

void transposedRotation(const float v[16], float out[16]) {
  identity(out);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[r * 4 + c] = v[c * 4 + r];
}

// Coordinates are used as (s, t) or (s, t, r) without projection: q stays 1.
static void keepQ(float m[16]) {
  m[3] = m[7] = m[11] = 0;
  m[15] = 1;
}

void layerMatrix(const float* t, float out[16]) {
  // GL gives 2D coordinates as (s, t, 0, 1); the layer's third row and its position
  // row both apply to the constant 1.
  fromTransform(t, out);
  for (int c = 0; c < 3; ++c) out[12 + c] += out[8 + c], out[8 + c] = 0;
  keepQ(out);
}

void generatedMatrix(const float cameraSpace[16], float out[16]) {
  // GL generates in its eye space: mirror z back into the engine's camera space first.
  std::memcpy(out, cameraSpace, sizeof(float) * 16);
  mirrorRow(out);
  keepQ(out);
}

void sphereMap(float out[16]) {
  float m[16];
  identity(m);
  m[0] = 0.5f, m[5] = -0.5f, m[10] = 0.5f;
  m[12] = m[13] = m[14] = 0.5f;
  generatedMatrix(m, out);
}

}  // namespace gxSceneMatrices
