// gxScene: construction, camera set-up, the frame (begin, render, end) and device meshes.
// The frame is drawn into gxGLContext's off-screen target; the target starts as a copy
// of the back canvas (unless the first clear covers it), so what a camera does not
// clear keeps the canvas's picture, and end() reads the result back into the canvas.
#include <algorithm>
#include <cstring>

#include "gl_context.h"
#include "scene_gl.h"

namespace {
uint32_t bitsOf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}
}  // namespace

std::unique_ptr<gxScene> gxScene::create(gxGLContext* gl, gxCanvas* target) {
  if (!gl || !target) return nullptr;
  gl->makeCurrent();
  return std::unique_ptr<gxScene>(new gxScene(gl, target));
}

gxScene::gxScene(gxGLContext* gl, gxCanvas* target)
    : gl_(gl), target_(target), states_(kStateCount, kUnknown),
      stageStates_(size_t(kMaxStages) * kStageStateCount, kUnknown) {
  std::memset(stageMatrix_, 0x55, sizeof stageMatrix_);
  gxSceneMatrices::fromTransform(nullptr, view_);
  gxSceneMatrices::fromTransform(nullptr, world_);
  gxSceneMatrices::fromTransform(nullptr, viewTransposed_);
  gxSceneMatrices::perspective(1, 1000, 1, 1, projection_);

  // Render states the device starts with.
  setState(kNormalize, 1);
  setState(kColorMaterial, 0);
  setState(kAlphaTest, 0);
  setState(kAlphaRef, 128);
  setState(kBlendFunc, GL_SRC_ALPHA << 16 | GL_ONE_MINUS_SRC_ALPHA);
  // Fixed for the scene's life: front faces are clockwise on screen; specular is added
  // after texturing and lit towards the eye position; flat shading takes the first
  // vertex's colour; depth passes when nearer or equal; fog is linear in eye depth;
  // drawing stays inside the viewport.
  glFrontFace(GL_CW);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glDepthFunc(GL_LEQUAL);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glHint(GL_FOG_HINT, GL_NICEST);
  glEnable(GL_SCISSOR_TEST);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);

  // Capabilities: texture units of the fixed pipeline (8 at most); cube maps are always
  // there in GL 2.1; no W-buffer.
  GLint units = 1;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  stageCount_ = stagesInUse_ = std::clamp(int(units), 1, kMaxStages);
  driverCaps_ = 110;

  // Every stage: combiner arguments, eye planes for camera-space positions (given under
  // an identity modelview, so they are eye space itself), its coordinate array; off.
  setState(kMatrixMode, GL_MODELVIEW);
  glLoadIdentity();
  const float planes[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  for (int stage = 0; stage < kMaxStages; ++stage) {
    if (stage < stageCount_) {
      setStageState(stage, kStEnvMode, 1);
      activeUnit(stage);
      glTexGenfv(GL_S, GL_EYE_PLANE, planes[0]);
      glTexGenfv(GL_T, GL_EYE_PLANE, planes[1]);
      glTexGenfv(GL_R, GL_EYE_PLANE, planes[2]);
      glClientActiveTexture(GL_TEXTURE0 + GLenum(stage));
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (stage < stageCount_) disableStage(stage);
  }
  glClientActiveTexture(GL_TEXTURE0);

  // Light 0 on and off once; the remaining defaults.
  setState(kLightEnable0, 1);
  setState(kLightEnable0, 0);
  setDither(true);
  setAntialias(false);
  setWireframe(false);
  applyCull();
  applyAmbient();
  const float black[3] = {0, 0, 0};
  setFogColor(black);
  setFogRange(1, 1000);
  setFogMode(0);
  setZMode(0);
  setPerspProj(1, 1000, 1, 1);
  setViewport(0, 0, target->width(), target->height());
  setViewMatrix(nullptr);
  setWorldMatrix(nullptr);
  setRenderState(gxRenderState());
}

gxScene::~gxScene() {
  gl_->makeCurrent();
  for (gxMesh* mesh : meshes_) delete mesh;
  for (gxLight* light : lights_) delete light;
  for (auto& [canvas, texture] : textures_)
    if (texture->id) glDeleteTextures(1, &texture->id);
  if (copyTexture_) glDeleteTextures(1, &copyTexture_);
  if (copyFramebuffer_) glDeleteFramebuffers(1, &copyFramebuffer_);
}

void gxScene::setViewport(int x, int y, int width, int height) {
  const int v[4] = {x, y, width, height};
  if (viewportApplied_ && !std::memcmp(v, viewport_, sizeof v)) return;
  std::memcpy(viewport_, v, sizeof v);
  viewportApplied_ = false;
}

void gxScene::applyViewport() {
  if (!viewportApplied_) {
    // GL counts rows from the bottom of the target.
    const int glY = target_->height() - viewport_[1] - viewport_[3];
    glViewport(viewport_[0], glY, viewport_[2], viewport_[3]);
    glScissor(viewport_[0], glY, viewport_[2], viewport_[3]);
    stateCalls_ += 2;
    viewportApplied_ = true;
  }
  const gxRect area{viewport_[0], viewport_[1], viewport_[0] + viewport_[2], viewport_[1] + viewport_[3]};
  if (frameArea_.empty()) {
    frameArea_ = area;
  } else if (!area.empty()) {
    frameArea_ = {std::min(frameArea_.left, area.left), std::min(frameArea_.top, area.top),
                  std::max(frameArea_.right, area.right), std::max(frameArea_.bottom, area.bottom)};
  }
}

void gxScene::setPerspProj(float nearZ, float farZ, float width, float height) {
  float p[16];
  gxSceneMatrices::perspective(nearZ, farZ, width, height, p);
  if (std::memcmp(p, projection_, sizeof p)) std::memcpy(projection_, p, sizeof p), projectionValid_ = false;
}

void gxScene::setOrthoProj(float nearZ, float farZ, float width, float height) {
  float p[16];
  gxSceneMatrices::orthographic(nearZ, farZ, width, height, p);
  if (std::memcmp(p, projection_, sizeof p)) std::memcpy(projection_, p, sizeof p), projectionValid_ = false;
}

void gxScene::setViewMatrix(const float* transform) {
  float m[16];
  gxSceneMatrices::fromTransform(transform, m);
  if (!std::memcmp(m, view_, sizeof m)) return;
  std::memcpy(view_, m, sizeof m);
  gxSceneMatrices::transposedRotation(view_, viewTransposed_);
  modelViewValid_ = lightPositionsValid_ = false;
}

void gxScene::setWorldMatrix(const float* transform) {
  float m[16];
  gxSceneMatrices::fromTransform(transform, m);
  if (!std::memcmp(m, world_, sizeof m)) return;
  std::memcpy(world_, m, sizeof m);
  modelViewValid_ = false;
}

void gxScene::applyTransforms() {
  if (!projectionValid_) {
    float m[16];
    gxSceneMatrices::projection(projection_, m);
    setState(kMatrixMode, GL_PROJECTION);
    glLoadMatrixf(m);
    ++stateCalls_;
    projectionValid_ = true;
  }
  if (!lightPositionsValid_) applyLightPositions();
  if (!modelViewValid_) {
    float m[16];
    gxSceneMatrices::modelView(world_, view_, m);
    setState(kMatrixMode, GL_MODELVIEW);
    glLoadMatrixf(m);
    ++stateCalls_;
    modelViewValid_ = true;
  }
}

void gxScene::clear(const float rgb[3], float alpha, float z, bool clearColor, bool clearZ) {
  if (!clearColor && !clearZ) return;
  if (!inFrame_) return;
  applyViewport();
  const bool whole = viewport_[0] <= 0 && viewport_[1] <= 0 && viewport_[0] + viewport_[2] >= target_->width() &&
                     viewport_[1] + viewport_[3] >= target_->height();
  if (clearColor && whole) targetNeedsCanvas_ = false;  // nothing of the canvas would show
  prepareTarget();
  auto channel = [](float c) { return uint32_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
  GLbitfield bits = 0;
  if (clearColor) {
    setState(kClearColor, channel(alpha) << 24 | channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2]));
    bits |= GL_COLOR_BUFFER_BIT;
  }
  const bool masked = clearZ && states_[kDepthWrite] != 1;
  if (clearZ) {
    setState(kClearDepth, bitsOf(z));
    bits |= GL_DEPTH_BUFFER_BIT;
    if (masked) glDepthMask(GL_TRUE);  // GL's clear obeys the depth mask; the device's does not
  }
  glClear(bits);
  if (masked) glDepthMask(GL_FALSE);
}

void gxScene::forgetOutsideStates() {
  // The 2D present shares the context: it sets the viewport, both matrices, blending,
  // depth test, lighting, the clear colour and unit 0's texture, target and mode.
  for (int s : {kMatrixMode, kBlend, kDepthTest, kLighting, kClearColor, kClearDepth}) states_[size_t(s)] = kUnknown;
  for (int s : {kStEnvMode, kStTarget, kStTexture2D, kStTextureCube}) stageStates_[size_t(s)] = kUnknown;
  viewportApplied_ = projectionValid_ = modelViewValid_ = false;
  activeUnit_ = -1;
}

void gxScene::begin(std::span<gxLight* const> lights) {
  gl_->makeCurrent();
  const int width = target_->width(), height = target_->height();
  gl_->beginTarget(width, height);
  forgetOutsideStates();
  applyZ();
  trisRendered_ = 0;
  frameArea_ = {};
  for (int i = 0; i < kMaxStages; ++i) disableStage(i);
  for (int i = 0; i < kMaxLights; ++i) {
    gxLight* light = i < int(lights.size()) && lights_.count(lights[size_t(i)]) ? lights[size_t(i)] : nullptr;
    if (frameLights_[i] != light) frameLightVersions_[i] = 0;
    frameLights_[i] = light;
  }
  lightPositionsValid_ = false;
  applyLightEnables();
  // The target holds the canvas's picture when the canvas has not changed since the
  // last read-back into it.
  targetNeedsCanvas_ = !synced_ || target_->changes() != syncedChanges_ || width != syncedWidth_ ||
                       height != syncedHeight_;
  inFrame_ = true;
}

void gxScene::prepareTarget() {
  applyViewport();
  if (!targetNeedsCanvas_) return;
  copyCanvasToTarget();
  targetNeedsCanvas_ = false;
}

void gxScene::copyCanvasToTarget() {
  GLint drawFramebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
  const bool first = !copyTexture_;
  if (first) {
    glGenTextures(1, &copyTexture_);
    glGenFramebuffers(1, &copyFramebuffer_);
  }
  activeUnit(0);
  setStageState(0, kStTexture2D, copyTexture_);
  const gxSurface& s = target_->surface();
  const bool native = s.format == PixelFormat::xrgb8888() || s.format == PixelFormat::argb8888();
  const uint32_t* pixels = reinterpret_cast<const uint32_t*>(s.pixels.data());
  if (!native || s.pitch != s.width * 4) {
    scratch_.resize(size_t(s.width) * size_t(s.height));
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) scratch_[size_t(y) * size_t(s.width) + size_t(x)] = s.format.readARGB(s.at(x, y));
    pixels = scratch_.data();
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width, s.height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
  if (first) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer_);
  if (first) glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copyTexture_, 0);
  // The canvas's top row is the texture's first: mirrored rows put it at the top.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, s.width, s.height, 0, s.height, s.width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(drawFramebuffer));
}

void gxScene::bindArrays(const gxMesh* mesh, int firstVertex) {
  const bool moved = mesh != arraysMesh_ || firstVertex != arraysFirst_;
  const char* base = reinterpret_cast<const char*>(size_t(firstVertex) * sizeof(gxVertex));
  if (moved) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh->buffer());
    const GLsizei stride = sizeof(gxVertex);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(gxVertex, position));
    glNormalPointer(GL_FLOAT, stride, base + offsetof(gxVertex, normal));
    // 0xAARRGGBB in memory is B, G, R, A.
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, base + offsetof(gxVertex, argb));
    arraysMesh_ = mesh, arraysFirst_ = firstVertex;
    for (int stage = 0; stage < kMaxStages; ++stage) stageStates_[size_t(stage * kStageStateCount + kStCoordSet)] = kUnknown;
  }
  for (int stage = 0; stage < stagesInUse_; ++stage) {
    uint32_t& cached = stageStates_[size_t(stage * kStageStateCount + kStCoordSet)];
    const uint32_t set = uint32_t(stageCoordSet_[stage]);
    if (cached == set) continue;
    if (!moved) glBindBuffer(GL_ARRAY_BUFFER, mesh->buffer());
    glClientActiveTexture(GL_TEXTURE0 + GLenum(stage));
    glTexCoordPointer(2, GL_FLOAT, sizeof(gxVertex), base + offsetof(gxVertex, uv) + set * sizeof(float) * 2);
    cached = set;
  }
}

void gxScene::draw(const gxMesh* mesh, int firstVertex, int vertexCount, int firstTriangle, int triangleCount) {
  bindArrays(mesh, firstVertex);
  const uint16_t* indices = mesh->indices() + size_t(firstTriangle) * 3;
  glDrawRangeElements(GL_TRIANGLES, 0, GLuint(std::max(vertexCount - 1, 0)), triangleCount * 3, GL_UNSIGNED_SHORT,
                      indices);
  trisRendered_ += triangleCount;
}

void gxScene::render(gxMesh* mesh, int firstVertex, int vertexCount, int firstTriangle, int triangleCount) {
  if (!inFrame_ || !meshes_.count(mesh)) return;
  // Never reach outside the mesh: ranges are clipped to its capacity, and indices that
  // would point past it (counted from firstVertex) skip the draw.
  firstVertex = std::clamp(firstVertex, 0, mesh->maxVertices());
  vertexCount = std::clamp(vertexCount, 0, mesh->maxVertices() - firstVertex);
  firstTriangle = std::clamp(firstTriangle, 0, mesh->maxTriangles());
  triangleCount = std::clamp(triangleCount, 0, mesh->maxTriangles() - firstTriangle);
  if (!triangleCount || !vertexCount) return;
  if (firstVertex > 0) {
    const uint16_t* indices = mesh->indices() + size_t(firstTriangle) * 3;
    const int largest = *std::max_element(indices, indices + size_t(triangleCount) * 3);
    if (largest >= mesh->maxVertices() - firstVertex) return;
  }
  if (mesh->dirtyLast_ >= mesh->dirtyFirst_) mesh->unlock();
  prepareTarget();
  applyTransforms();
  draw(mesh, firstVertex, vertexCount, firstTriangle, triangleCount);

  if (layersInUse_ <= stagesInUse_) return;
  // More layers than stages: each further layer is drawn again over the first pass,
  // unlit, its texture alone, blended by its own blend.
  for (int stage = 1; stage < stagesInUse_; ++stage) disableStage(stage);
  setState(kLighting, 0);
  setState(kBlend, 1);
  for (int i = stagesInUse_; i < layersInUse_; ++i) {
    const gxTextureLayer& layer = layers_[i];
    setState(kBlendFunc, layer.blend == kTexBlendAlpha ? GL_SRC_ALPHA << 16 | GL_ONE_MINUS_SRC_ALPHA
                         : layer.blend == kTexBlendAdd ? GL_ONE << 16 | GL_ONE
                                                       : GL_DST_COLOR << 16 | GL_ZERO);
    setLayerStage(0, layer, kOpSelectTexture);
    draw(mesh, firstVertex, vertexCount, firstTriangle, triangleCount);
  }
  // Back to the surface's own state.
  setState(kLighting, 1);
  static const uint32_t kBlendFuncs[4] = {0, GL_SRC_ALPHA << 16 | GL_ONE_MINUS_SRC_ALPHA, GL_DST_COLOR << 16 | GL_ZERO,
                                          GL_SRC_ALPHA << 16 | GL_ONE};
  if (blend_) setState(kBlendFunc, kBlendFuncs[blend_]);
  setState(kBlend, blend_ != 0);
  for (int stage = std::min(stagesInUse_, layersInUse_) - 1; stage >= 0; --stage) setLayerStage(stage, layers_[stage], 0);
}

void gxScene::end() {
  if (!inFrame_) return;
  inFrame_ = false;
  activeUnit(0);
  gl_->endTarget();
  // Untouched target: the canvas already holds the picture.
  if (targetNeedsCanvas_) return;
  gl_->readBack(target_->surface());
  const gxRect whole{0, 0, target_->width(), target_->height()};
  target_->changed(frameArea_.intersect(whole));
  synced_ = true;
  syncedChanges_ = target_->changes();
  syncedWidth_ = target_->width(), syncedHeight_ = target_->height();
}

gxMesh* gxScene::createMesh(int maxVertices, int maxTriangles, int) {
  // 16-bit indices reach 65536 vertices.
  if (maxVertices < 0 || maxTriangles < 0 || maxVertices > 65536 || maxTriangles > (1 << 24)) return nullptr;
  gl_->makeCurrent();
  gxMesh* mesh = new gxMesh(maxVertices, maxTriangles);
  meshes_.insert(mesh);
  return mesh;
}

void gxScene::freeMesh(gxMesh* mesh) {
  if (!meshes_.erase(mesh)) return;
  gl_->makeCurrent();
  if (arraysMesh_ == mesh) arraysMesh_ = nullptr;
  delete mesh;
}
