// Private to the scene device files: the GL headers, the cached-state numbers and the
// texture record. Nothing outside gx/scene_*.cpp, gxscene.cpp and gxmesh.cpp includes it.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <memory>

#include "gxscene.h"

struct gxSurface;

// Every cache entry starts as this value, which no state takes, so the first write
// always reaches GL.
constexpr uint32_t kUnknown = 0x55555555;

// Global states, one cache entry each.
enum gxSceneState : int {
  kLighting, kNormalize, kColorMaterial, kAlphaTest, kAlphaRef, kBlend, kBlendFunc, kAmbient,
  kFogEnable, kFogColor, kFogStart, kFogEnd, kDepthTest, kDepthWrite, kDither, kMultisample,
  kPolygonMode, kCull, kShadeModel, kClearColor, kClearDepth, kMatrixMode,
  kLightEnable0,  // ... one per light slot
  kStateCount = kLightEnable0 + gxScene::kMaxLights,
};

// Per texture stage.
enum gxStageState : int {
  kStEnvMode,     // the combiner set-up (texture-environment combine, arguments)
  kStTarget,      // 0 off, 1 2D, 2 cube map
  kStTexture2D,   // texture objects bound
  kStTextureCube,
  kStColorOp,     // a texture blend, or kOpSelectTexture for extra passes
  kStAlphaOp,     // 0 keep the previous alpha, 1 modulate with the texture's, 2 texture's
  kStTexGen,      // 0 none, 1 camera-space normal, 2 reflection vector, 3 camera-space position
  kStCoordSet,    // texture-coordinate set of the vertex array
  kStageStateCount,
};
constexpr int kOpSelectTexture = 6;

// The GL texture made from a canvas, re-sent when the canvas's change counter moves or
// its surface is replaced.
struct gxScene::Texture {
  unsigned id = 0;
  bool uploaded = false, cube = false, valid = false;
  uint32_t changes = 0;
  std::weak_ptr<gxSurface> surface;
  int wrapFlags = -1;
};

// The conversions between the engine's matrices and GL's (scene_matrices.cpp).
namespace gxSceneMatrices {
// 12 floats (rows i, j, k, position) to a 4x4 row-vector matrix; null gives identity.
void fromTransform(const float* transform, float out[16]);
void multiply(const float a[16], const float b[16], float out[16]);  // out = a then b
// GL modelview from world and view: world, view, then z mirrored into GL's eye space.
void modelView(const float world[16], const float view[16], float out[16]);
// The view alone (for light positions, which GL takes in eye space).
void viewOnly(const float view[16], float out[16]);
// GL projection from a left-handed projection with depth 0..1.
void projection(const float leftHanded[16], float out[16]);
void perspective(float nearZ, float farZ, float width, float height, float out[16]);
void orthographic(float nearZ, float farZ, float width, float height, float out[16]);
// The view's rotation transposed: camera space back to world space.
void transposedRotation(const float view[16], float out[16]);
// Texture matrices for GL's texture coordinates (s, t, 0, 1) or generated eye-space
// vectors: a layer's 2D matrix; a matrix for coordinates generated in camera space.
void layerMatrix(const float* transform, float out[16]);
void generatedMatrix(const float cameraSpace[16], float out[16]);
// The spherical environment map: u = 0.5 nx + 0.5, v = 0.5 - 0.5 ny.
void sphereMap(float out[16]);
}  // namespace gxSceneMatrices
