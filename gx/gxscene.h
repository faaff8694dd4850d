// gxScene: the 3D scene device. The scene engine sets render states, texture layers,
// lights, matrices, fog and clears through it, uploads geometry into device meshes and
// draws with render(); nothing else of the engine reaches GL. Every state it sends is
// cached, so GL is called only when a value changes. Matrices are given the engine's way
// (left-handed, row vectors, depth 0 near to 1 far) and converted to GL in one place
// (scene_matrices.cpp). The picture lands in the target canvas (the back buffer) at end().
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gxcanvas.h"
#include "gxlight.h"
#include "gxmesh.h"

class gxGLContext;

// Texture flags the device reads from a layer's canvas flags.
enum gxTextureFlags {
  kTexColor = 1,
  kTexAlpha = 2,  // the stage modulates alpha with the texture's
  kTexMasked = 4,
  kTexMipmap = 8,
  kTexClampU = 16,
  kTexClampV = 32,
  kTexSphereMap = 64,
  kTexCubeMap = 128,  // the canvas holds six faces side by side, see gxTextureLayer
};

// Brush FX flags (the engine's bits and its internal ones).
enum gxFX {
  kFxFullBright = 1,
  kFxVertexColor = 2,
  kFxFlatShaded = 4,
  kFxNoFog = 8,
  kFxNoCull = 16,
  kFxForceAlpha = 32,
  kFxAlphaTest = 8192,
  kFxAmbient2 = 16384,
  kFxEmissiveVertexColor = 32768,
};

// Texture blends of a layer and effective blends of a render state.
enum gxTextureBlend { kTexBlendNone = 0, kTexBlendAlpha = 1, kTexBlendMultiply = 2, kTexBlendAdd = 3,
                      kTexBlendDot3 = 4, kTexBlendMultiply2 = 5 };
enum gxBlend { kBlendOpaque = 0, kBlendAlpha = 1, kBlendMultiply = 2, kBlendAdd = 3 };

// One texture layer of a render state. A cube-map canvas (flag 128) holds its six faces
// side by side, each width/6 wide, in the order -X, +Z, +X, -Z, +Y, -Y; the canvas layer
// draws into one face through the origin and viewport.
struct gxTextureLayer {
  gxCanvas* canvas = nullptr;
  // Null, or 12 floats: rows i, j, k, position. 2D coordinates (u, v) map to
  // u' = u*i.x + v*j.x + k.x + position.x, and v' likewise with the y column.
  const float* matrix = nullptr;
  int blend = kTexBlendNone;
  int coords = 0;    // bit 0: texture-coordinate set 0 or 1
  int cubeMode = 1;  // 1 reflection vector, 2 normal, 3 position; +4 stays in camera space
};

// What a surface is drawn with (the brush's render state).
struct gxRenderState {
  float color[3] = {1, 1, 1};
  float shininess = 0;
  float alpha = 1;
  int blend = kBlendOpaque;  // the effective blend
  int fx = 0;
  gxTextureLayer layers[8];
};

class gxScene {
 public:
  static constexpr int kMaxLights = 8;
  static constexpr int kMaxStages = 8;

  // Draws into a target of `target`'s size and reads the picture back into it at end().
  // Null when the context cannot render off screen.
  static std::unique_ptr<gxScene> create(gxGLContext* gl, gxCanvas* target);
  ~gxScene();
  gxScene(const gxScene&) = delete;
  gxScene& operator=(const gxScene&) = delete;
  gxCanvas* target() const { return target_; }

  // Camera set-up. The viewport is in target pixels from the top left.
  void setViewport(int x, int y, int width, int height);
  void setPerspProj(float nearZ, float farZ, float width, float height);
  void setOrthoProj(float nearZ, float farZ, float width, float height);
  // 12 floats (rows i, j, k, position of a transform), or null for identity.
  void setViewMatrix(const float* transform);
  void setWorldMatrix(const float* transform);
  // Clears the viewport: colour (r, g, b in 0..1 with alpha) and/or depth to z.
  void clear(const float rgb[3], float alpha, float z, bool clearColor, bool clearZ);

  // Global states.
  void setAmbient(const float rgb[3]);
  void setAmbient2(const float rgb[3]);
  void setFogColor(const float rgb[3]);
  void setFogRange(float nearZ, float farZ);
  void setFogMode(int mode);  // 0 none, 1 linear
  void setZMode(int mode);    // 0 test and write, 1 off, 2 test only
  void setWBuffer(bool on);   // no W-buffer here: nothing changes
  void setDither(bool on);
  void setAntialias(bool on);
  void setWireframe(bool on);
  void setFlippedTris(bool on);
  void setHWMultiTex(bool on);
  int getMaxTextures() const { return stagesInUse_; }
  int getDriverCaps() const { return driverCaps_; }
  // Triangles drawn since begin() (extra passes count again).
  int getTrisRendered() const { return trisRendered_; }

  gxLight* createLight(int type);
  void freeLight(gxLight* light);
  gxMesh* createMesh(int maxVertices, int maxTriangles, int flags);
  void freeMesh(gxMesh* mesh);
  // The texture made for a canvas goes with it; the canvas layer calls this when it
  // frees a texture canvas.
  void releaseCanvas(const gxCanvas* canvas);

  // One frame: begin with the frame's lights (the first 8 are used), draw, end.
  void begin(std::span<gxLight* const> lights);
  void setRenderState(const gxRenderState& state);
  // Triangles firstTriangle.. of the mesh; their indices count from firstVertex.
  void render(gxMesh* mesh, int firstVertex, int vertexCount, int firstTriangle, int triangleCount);
  void end();

  // GL state-changing calls made so far (a debug counter: what the caches let through).
  uint64_t stateCalls() const { return stateCalls_; }

 private:
  struct Texture;  // a canvas's GL texture (scene_gl.h)
  gxScene(gxGLContext* gl, gxCanvas* target);
  bool setState(int state, uint32_t value);
  bool setStageState(int stage, int state, uint32_t value);
  void activeUnit(int unit);
  void applyMaterial(const gxRenderState& state);
  void applyAmbient();
  void applyCull();
  void applyZ();
  void applyFogEnable();
  void applyLightEnables();
  void applyLightPositions();
  void applyTransforms();
  void applyViewport();
  void setLayerStage(int stage, const gxTextureLayer& layer, int colorOp);
  void disableStage(int stage);
  void setTextureMatrix(int stage, const float m[16]);
  Texture& textureFor(gxCanvas* canvas, int stage);
  void releaseTextureObject(unsigned id);
  void bindArrays(const gxMesh* mesh, int firstVertex);
  void prepareTarget();
  void copyCanvasToTarget();
  void draw(const gxMesh* mesh, int firstVertex, int vertexCount, int firstTriangle, int triangleCount);
  void forgetOutsideStates();

  gxGLContext* gl_;
  gxCanvas* target_;
  uint64_t stateCalls_ = 0;
  std::vector<uint32_t> states_;       // one per State
  std::vector<uint32_t> stageStates_;  // one row per stage
  float stageMatrix_[kMaxStages][16];
  int activeUnit_ = -1;

  int stageCount_ = 1, stagesInUse_ = 1, driverCaps_ = 110;
  bool dither_ = true, antialias_ = false, wireframe_ = false, flipped_ = false;
  float ambient_[3] = {0, 0, 0}, ambient2_[3] = {0, 0, 0};
  int fogMode_ = 0, zMode_ = 0, fx_ = 0, blend_ = 0;
  int viewport_[4] = {0, 0, 0, 0};
  bool viewportApplied_ = false;
  gxRect frameArea_;  // what the frame's viewports covered
  float view_[16], world_[16], projection_[16];
  float viewTransposed_[16];  // camera space back to world space, for cube maps
  bool modelViewValid_ = false, projectionValid_ = false, lightPositionsValid_ = false;

  struct Material {
    float diffuse[4], ambient[4], specular[4], emission[4], power;
    bool operator==(const Material&) const = default;
  };
  Material material_{};
  bool materialValid_ = false;

  gxTextureLayer layers_[kMaxStages];  // the layers of the last render state, in stage order
  int layersInUse_ = 0;
  int stageCoordSet_[kMaxStages] = {};

  std::unordered_set<gxLight*> lights_;
  gxLight* frameLights_[kMaxLights] = {};
  uint32_t frameLightVersions_[kMaxLights] = {};
  std::unordered_set<gxMesh*> meshes_;
  std::unordered_map<const gxCanvas*, std::unique_ptr<Texture>> textures_;
  std::vector<uint32_t> scratch_;

  const gxMesh* arraysMesh_ = nullptr;  // vertex arrays point into this mesh from arraysFirst_
  int arraysFirst_ = -1;
  int trisRendered_ = 0;
  bool inFrame_ = false, targetNeedsCanvas_ = false, synced_ = false;
  uint32_t syncedChanges_ = 0;
  int syncedWidth_ = 0, syncedHeight_ = 0;
  unsigned copyFramebuffer_ = 0, copyTexture_ = 0;
};
