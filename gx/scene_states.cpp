// The scene's cached GL states: one table of appliers, each called only when its cached
// value changes, and the operations that set global states and a surface's render state.
#include <algorithm>
#include <cstring>

#include "scene_gl.h"

namespace {

void enable(GLenum cap, uint32_t on) { on ? glEnable(cap) : glDisable(cap); }
float unpack(uint32_t rgb, int shift) { return float(rgb >> shift & 255) / 255.0f; }
float asFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
uint32_t bitsOf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}
// Colours are held packed, 8 bits a channel, as the device keeps them.
uint32_t pack(const float rgb[3]) {
  auto channel = [](float c) { return uint32_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2]);
}

using Applier = void (*)(uint32_t);
// Indexed by gxScene::State.
const Applier kAppliers[kStateCount] = {
    /* kLighting */ [](uint32_t v) { enable(GL_LIGHTING, v); },
    /* kNormalize */ [](uint32_t v) { enable(GL_NORMALIZE, v); },
    /* kColorMaterial: 0 off, 1 ambient and diffuse, 2 emissive */
    [](uint32_t v) {
      if (v) glColorMaterial(GL_FRONT_AND_BACK, v == 1 ? GL_AMBIENT_AND_DIFFUSE : GL_EMISSION);
      enable(GL_COLOR_MATERIAL, v);
    },
    /* kAlphaTest */ [](uint32_t v) { enable(GL_ALPHA_TEST, v); },
    /* kAlphaRef: 0..255, passes when greater */ [](uint32_t v) { glAlphaFunc(GL_GREATER, float(v) / 255.0f); },
    /* kBlend */ [](uint32_t v) { enable(GL_BLEND, v); },
    /* kBlendFunc: source << 16 | destination */ [](uint32_t v) { glBlendFunc(v >> 16, v & 0xFFFF); },
    /* kAmbient */
    [](uint32_t v) {
      const float c[4] = {unpack(v, 16), unpack(v, 8), unpack(v, 0), 1};
      glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
    },
    /* kFogEnable */ [](uint32_t v) { enable(GL_FOG, v); },
    /* kFogColor */
    [](uint32_t v) {
      const float c[4] = {unpack(v, 16), unpack(v, 8), unpack(v, 0), 1};
      glFogfv(GL_FOG_COLOR, c);
    },
    /* kFogStart */ [](uint32_t v) { glFogf(GL_FOG_START, asFloat(v)); },
    /* kFogEnd */ [](uint32_t v) { glFogf(GL_FOG_END, asFloat(v)); },
    /* kDepthTest */ [](uint32_t v) { enable(GL_DEPTH_TEST, v); },
    /* kDepthWrite */ [](uint32_t v) { glDepthMask(v ? GL_TRUE : GL_FALSE); },
    /* kDither */ [](uint32_t v) { enable(GL_DITHER, v); },
    /* kMultisample */ [](uint32_t v) { enable(GL_MULTISAMPLE, v); },
    /* kPolygonMode */ [](uint32_t v) { glPolygonMode(GL_FRONT_AND_BACK, v ? GL_LINE : GL_FILL); },
    /* kCull: 0 none, 1 counter-clockwise faces, 2 clockwise faces (front faces are clockwise) */
    [](uint32_t v) {
      enable(GL_CULL_FACE, v);
      if (v) glCullFace(v == 1 ? GL_BACK : GL_FRONT);
    },
    /* kShadeModel */ [](uint32_t v) { glShadeModel(v ? GL_FLAT : GL_SMOOTH); },
    /* kClearColor: ARGB */
    [](uint32_t v) { glClearColor(unpack(v, 16), unpack(v, 8), unpack(v, 0), unpack(v, 24)); },
    /* kClearDepth */ [](uint32_t v) { glClearDepth(asFloat(v)); },
    /* kMatrixMode */ [](uint32_t v) { glMatrixMode(v); },
    /* kLightEnable0.. */
    [](uint32_t v) { enable(GL_LIGHT0, v); },
    [](uint32_t v) { enable(GL_LIGHT1, v); },
    [](uint32_t v) { enable(GL_LIGHT2, v); },
    [](uint32_t v) { enable(GL_LIGHT3, v); },
    [](uint32_t v) { enable(GL_LIGHT4, v); },
    [](uint32_t v) { enable(GL_LIGHT5, v); },
    [](uint32_t v) { enable(GL_LIGHT6, v); },
    [](uint32_t v) { enable(GL_LIGHT7, v); },
};

}  // namespace

bool gxScene::setState(int state, uint32_t value) {
  uint32_t& cached = states_[size_t(state)];
  if (cached == value) return false;
  cached = value;
  kAppliers[state](value);
  ++stateCalls_;
  return true;
}

void gxScene::setAmbient(const float rgb[3]) {
  std::memcpy(ambient_, rgb, sizeof ambient_);
  applyAmbient();
}

void gxScene::setAmbient2(const float rgb[3]) {
  std::memcpy(ambient2_, rgb, sizeof ambient2_);
  applyAmbient();
}

void gxScene::applyAmbient() {
  const float white[3] = {1, 1, 1};
  setState(kAmbient, pack(fx_ & kFxFullBright ? white : fx_ & kFxAmbient2 ? ambient2_ : ambient_));
}

void gxScene::setFogColor(const float rgb[3]) { setState(kFogColor, pack(rgb)); }

void gxScene::setFogRange(float nearZ, float farZ) {
  setState(kFogStart, bitsOf(nearZ));
  setState(kFogEnd, bitsOf(farZ));
}

void gxScene::setFogMode(int mode) {
  fogMode_ = mode;
  applyFogEnable();
}

void gxScene::applyFogEnable() { setState(kFogEnable, fogMode_ == 1 && !(fx_ & kFxNoFog)); }

void gxScene::setZMode(int mode) {
  zMode_ = mode;
  applyZ();
}

void gxScene::applyZ() {
  // Depth passes when nearer or equal, as the engine's z-buffer does.
  setState(kDepthTest, zMode_ != 1);
  setState(kDepthWrite, zMode_ == 0);
}

void gxScene::setWBuffer(bool) {
  // A W-buffer needs a 16-bit display and a device that has one; this device never
  // reports one, so the z mode stays as it is.
}

void gxScene::setDither(bool on) {
  dither_ = on;
  setState(kDither, on);
}

void gxScene::setAntialias(bool on) {
  antialias_ = on;
  setState(kMultisample, on);
}

void gxScene::setWireframe(bool on) {
  wireframe_ = on;
  setState(kPolygonMode, on);
}

void gxScene::setFlippedTris(bool on) {
  flipped_ = on;
  applyCull();
}

void gxScene::applyCull() { setState(kCull, fx_ & kFxNoCull ? 0 : flipped_ ? 2 : 1); }

void gxScene::setHWMultiTex(bool on) {
  for (int i = 0; i < kMaxStages; ++i) disableStage(i);
  stagesInUse_ = on ? stageCount_ : 1;
}

void gxScene::applyMaterial(const gxRenderState& rs) {
  Material m;
  const float s = rs.shininess, c = std::clamp(s, 0.0f, 1.0f);
  for (int i = 0; i < 3; ++i) {
    m.diffuse[i] = m.ambient[i] = rs.color[i];
    m.specular[i] = c;
    m.emission[i] = 0;
  }
  m.diffuse[3] = rs.alpha;
  m.ambient[3] = m.specular[3] = 1;
  m.emission[3] = 0;
  m.power = std::clamp(s * 128.0f, 0.0f, 128.0f);  // GL's largest exponent
  if (materialValid_ && m == material_) return;
  material_ = m, materialValid_ = true;
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.power);
  stateCalls_ += 5;
}

void gxScene::setRenderState(const gxRenderState& rs) {
  const int fx = rs.fx, changed = fx ^ fx_;
  fx_ = fx;

  // Vertex colours: as diffuse and ambient (FX 2), or as emissive (FX 32768). Colour
  // tracking leaves the last vertex colour in the material, so a change of it
  // re-sends the material.
  const uint32_t tracking = fx & kFxEmissiveVertexColor ? 2 : fx & kFxVertexColor ? 1 : 0;
  if (setState(kColorMaterial, tracking)) materialValid_ = false;
  applyMaterial(rs);

  if (fx & kFxAlphaTest) setState(kAlphaRef, fx & kFxForceAlpha ? 0 : std::min(uint32_t(std::clamp(rs.alpha, 0.0f, 2.0f) * 128), 255u));
  setState(kAlphaTest, (fx & kFxAlphaTest) != 0);

  static const uint32_t kBlendFuncs[4] = {0, GL_SRC_ALPHA << 16 | GL_ONE_MINUS_SRC_ALPHA,
                                          GL_DST_COLOR << 16 | GL_ZERO, GL_SRC_ALPHA << 16 | GL_ONE};
  const int blend = rs.blend >= 1 && rs.blend <= 3 ? rs.blend : 0;
  blend_ = blend;
  if (blend) setState(kBlendFunc, kBlendFuncs[blend]);
  setState(kBlend, blend != 0);

  if (changed & (kFxFullBright | kFxAmbient2)) {
    applyLightEnables();
    applyAmbient();
  }
  setState(kShadeModel, (fx & kFxFlatShaded) != 0);
  applyFogEnable();
  applyCull();
  setState(kLighting, 1);

  // Texture layers take stages in order; layers beyond the stages are drawn in extra
  // passes by render().
  int stage = 0;
  for (const gxTextureLayer& layer : rs.layers) {
    if (!layer.canvas || !layer.blend || stage == kMaxStages) continue;
    layers_[stage] = layer;
    if (stage < stagesInUse_) setLayerStage(stage, layer, 0);
    ++stage;
  }
  layersInUse_ = stage;
  for (int i = stage; i < stagesInUse_; ++i) disableStage(i);
}
