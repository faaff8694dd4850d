// Texture stages: GL textures made from canvases (re-sent when a canvas changes), and
// each stage's combiner, coordinate source and texture matrix, all cached per stage.
// A stage's colour blend is a texture-environment combine: alpha -> interpolate by the
// texture's alpha, multiply -> modulate, add -> add, dot3 -> dot3 RGB, multiply 2 ->
// modulate with RGB scale 2. Argument 1 is the texture, argument 2 what earlier stages made.
#include <algorithm>
#include <cstring>

#include "gl_context.h"
#include "gxcanvas.h"
#include "scene_gl.h"

namespace {

using StageApplier = void (*)(uint32_t);

void enable(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }

// The argument is ignored: the sources and operands are the same for every stage. The texture is
// source 0, the previous stage source 1 and the texture's alpha source 2, which GL_INTERPOLATE
// uses as its factor. The colour and alpha ops later change only the combine functions and alpha
// source 0.
void setCombiner(uint32_t) {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

// Value 1 also turns the cube target off, and 2 turns 2D off, so a stage never samples both; 0
// turns both off and ends the chain there.
void setTarget(uint32_t v) {
  enable(GL_TEXTURE_2D, v == 1);
  enable(GL_TEXTURE_CUBE_MAP, v == 2);
}

// Layers use entries 1 to 5 and extra passes use 6. The scale is written on every change because
// it is texture-environment state and would otherwise stay at 2 after a multiply-2 layer.
void setColorOp(uint32_t blend) {
  // Indexed by texture blend; the last entry draws the texture alone (extra passes).
  static const GLint kCombine[7] = {GL_MODULATE, GL_INTERPOLATE, GL_MODULATE, GL_ADD, GL_DOT3_RGB, GL_MODULATE, GL_REPLACE};
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, kCombine[blend]);
  glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, blend == kTexBlendMultiply2 ? 2.0f : 1.0f);
}

// Op 0 passes the previous alpha through unchanged. Op 1 multiplies the texture's alpha (source 0)
// by the previous alpha (source 1). Op 2 takes the texture's alpha alone.
void setAlphaOp(uint32_t op) {
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, op == 1 ? GL_MODULATE : GL_REPLACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, op == 0 ? GL_PREVIOUS : GL_TEXTURE);
}

// Mode 0 leaves the generation modes as they were and only disables generation. Other modes apply
// the same generation to s, t and r.
void setTexGen(uint32_t v) {
  static const GLint kModes[4] = {0, GL_NORMAL_MAP, GL_REFLECTION_MAP, GL_EYE_LINEAR};
  for (GLenum coord : {GL_S, GL_T, GL_R}) {
    if (v) glTexGeni(coord, GL_TEXTURE_GEN_MODE, kModes[v]);
  }
  enable(GL_TEXTURE_GEN_S, v), enable(GL_TEXTURE_GEN_T, v), enable(GL_TEXTURE_GEN_R, v);
}

// The order must match gxStageState, because setStageState indexes this table by state number.
const StageApplier kStageAppliers[kStageStateCount] = {
    setCombiner,
    setTarget,
    [](uint32_t id) { glBindTexture(GL_TEXTURE_2D, id); },
    [](uint32_t id) { glBindTexture(GL_TEXTURE_CUBE_MAP, id); },
    setColorOp,
    setAlphaOp,
    setTexGen,
    nullptr,  // the coordinate set is a vertex-array pointer, set by bindArrays
};

// The surface as 32-bit BGRA rows without padding (a copy unless it already is).
const uint32_t* bgraPixels(const gxSurface& s, std::vector<uint32_t>& scratch) {
  // Returns the surface's own memory only for unpadded 32-bit rows; that pointer lasts as long as
  // the surface. Any other layout, such as 565 or padded rows, is converted through readARGB into
  // scratch, which is reused across uploads.
  const bool native = s.format == PixelFormat::xrgb8888() || s.format == PixelFormat::argb8888();
  if (native && s.pitch == s.width * 4) return reinterpret_cast<const uint32_t*>(s.pixels.data());
  scratch.resize(size_t(s.width) * size_t(s.height));
  uint32_t* out = scratch.data();
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) *out++ = s.format.readARGB(s.at(x, y));
  return scratch.data();
}

// Canvas strip order of cube faces.
const GLenum kCubeFaces[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                              GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                              GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};

}  // namespace

// Switching units is cached too, so a run of states on one stage costs a single glActiveTexture.
void gxScene::activeUnit(int unit) {
  if (activeUnit_ == unit) return;
  activeUnit_ = unit;
  glActiveTexture(GL_TEXTURE0 + GLenum(unit));
  ++stateCalls_;
}

// The cache index is stage times kStageStateCount plus state. A state with a null applier only
// updates the cache. The unit is activated only when a GL call follows.
bool gxScene::setStageState(int stage, int state, uint32_t value) {
  uint32_t& cached = stageStates_[size_t(stage * kStageStateCount + state)];
  if (cached == value) return false;
  cached = value;
  if (kStageAppliers[state]) {
    activeUnit(stage);
    kStageAppliers[state](value);
    ++stateCalls_;
  }
  return true;
}

// Compares bit patterns, so an identical matrix costs nothing. This leaves the cached matrix mode
// at GL_TEXTURE; code that loads other matrices sets kMatrixMode first.
void gxScene::setTextureMatrix(int stage, const float m[16]) {
  if (!std::memcmp(stageMatrix_[stage], m, sizeof(float) * 16)) return;
  std::memcpy(stageMatrix_[stage], m, sizeof(float) * 16);
  activeUnit(stage);
  setState(kMatrixMode, GL_TEXTURE);
  glLoadMatrixf(m);
  ++stateCalls_;
}

// Clears only the target; the stage's bindings and combiner stay cached, so re-enabling the same
// layer re-sends little.
void gxScene::disableStage(int stage) { setStageState(stage, kStTarget, 0); }

gxScene::Texture& gxScene::textureFor(gxCanvas* canvas, int stage) {
  std::unique_ptr<Texture>& slot = textures_[canvas];
  if (!slot) slot = std::make_unique<Texture>();
  Texture& t = *slot;
  const std::shared_ptr<gxSurface>& surface = canvas->surfaceRef();
  const bool cube = canvas->flags() & kTexCubeMap;
  // The texture is stale when it was never uploaded, the canvas's change counter moved, the canvas
  // holds a different surface, or the cube flag flipped.
  const bool stale = !t.uploaded || t.changes != canvas->changes() || t.surface.lock() != surface || t.cube != cube;
  if (!stale) return t;

  // A GL texture object keeps the target it was first bound to, so a change of cube flag needs a
  // new object. wrapFlags is reset so setLayerStage sends address modes to the new one.
  if (!t.id || t.cube != cube) {
    if (t.id) releaseTextureObject(t.id);
    glGenTextures(1, &t.id);
    t.wrapFlags = -1;
  }
  t.cube = cube, t.uploaded = true, t.changes = canvas->changes(), t.surface = surface;
  const gxSurface& s = *surface;
  const GLenum target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  // Binding through the stage cache keeps the cached id accurate after the upload binds it.
  setStageState(stage, cube ? kStTextureCube : kStTexture2D, t.id);
  activeUnit(stage);
  // Without an alpha mask the top byte of xrgb pixels carries no colour; RGB8 ignores it.
  const GLint internal = s.format.mask(0) ? GL_RGBA8 : GL_RGB8;  // no alpha channel reads as opaque
  const uint32_t* pixels = bgraPixels(s, scratch_);
  const int faceSize = s.width / 6;
  // A cube map is six square faces side by side: 384x64 gives 64-pixel faces, while 390x64 fails.
  // An invalid texture stays marked uploaded, so it is not retried until the canvas changes.
  t.valid = !cube || (faceSize > 0 && faceSize * 6 == s.width && faceSize == s.height);
  if (!t.valid) return t;
  if (cube) {
    // The row length lets each face read a square window of the strip, and skipping pixels moves
    // to that face's column. Both are reset afterwards because pixel-store state is global and
    // would affect later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, s.width);
    for (int face = 0; face < 6; ++face) {
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, face * faceSize);
      glTexImage2D(kCubeFaces[face], 0, internal, faceSize, faceSize, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
      glTexParameteri(target, wrap, GL_CLAMP_TO_EDGE);
  } else {
    // The reversed packed type reads each 32-bit word with blue in the low byte, which matches
    // ARGB values held in native order.
    glTexImage2D(GL_TEXTURE_2D, 0, internal, s.width, s.height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
  }
  const bool mipmapped = canvas->flags() & kTexMipmap;
  // Mipmaps are rebuilt on every upload of a flagged canvas.
  if (mipmapped) glGenerateMipmap(target);
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return t;
}

// The upload comes first because it may bind and activate the unit. A texture that is not valid
// disables the stage rather than leaving the last one bound.
void gxScene::setLayerStage(int stage, const gxTextureLayer& layer, int colorOp) {
  gxCanvas* canvas = layer.canvas;
  const int flags = canvas->flags();
  Texture& t = textureFor(canvas, stage);
  if (!t.valid) {
    disableStage(stage);
    return;
  }
  setStageState(stage, kStEnvMode, 1);
  setStageState(stage, t.cube ? kStTextureCube : kStTexture2D, t.id);
  setStageState(stage, kStTarget, t.cube ? 2 : 1);
  const int wrap = flags & (kTexClampU | kTexClampV);
  // Cube textures are skipped because their address modes were fixed at upload.
  if (!t.cube && t.wrapFlags != wrap) {
    // Address modes belong to the texture object in GL; the texture is bound here.
    activeUnit(stage);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, flags & kTexClampU ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, flags & kTexClampV ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    t.wrapFlags = wrap;
    stateCalls_ += 2;
  }

  float m[16];
  // When a canvas has both the sphere and cube flags, mapping matches neither branch, and the
  // layer's own coordinates are used.
  const int mapping = flags & (kTexSphereMap | kTexCubeMap);
  if (mapping == kTexSphereMap) {
    setStageState(stage, kStTexGen, 1);
    gxSceneMatrices::sphereMap(m);
  } else if (mapping == kTexCubeMap) {
    // Low bits 2 generate from normals and 3 from positions; anything else uses reflection. Bit 4
    // keeps the generated vectors in camera space; otherwise the transposed view turns them to
    // world space.
    const int mode = layer.cubeMode & 3;
    setStageState(stage, kStTexGen, mode == 2 ? 1 : mode == 3 ? 3 : 2);
    float identity[16];
    gxSceneMatrices::fromTransform(nullptr, identity);
    gxSceneMatrices::generatedMatrix(layer.cubeMode & 4 ? identity : viewTransposed_, m);
  } else {
    setStageState(stage, kStTexGen, 0);
    // This only records the coordinate set, which bindArrays reads. Only the low bit counts, so a
    // layer selects one of two sets.
    stageCoordSet_[stage] = layer.coords & 1;
    gxSceneMatrices::layerMatrix(layer.matrix, m);
  }
  setTextureMatrix(stage, m);

  const bool alpha = flags & kTexAlpha;
  if (colorOp == kOpSelectTexture) {
    setStageState(stage, kStColorOp, kOpSelectTexture);
    setStageState(stage, kStAlphaOp, alpha ? 2 : 0);
  } else {
    // Out-of-range blends are clamped: 0 becomes 1 and 7 becomes 5.
    setStageState(stage, kStColorOp, uint32_t(std::clamp(layer.blend, 1, 5)));
    setStageState(stage, kStAlphaOp, alpha ? 1 : 0);
  }
}

// Clearing matching cached ids means a later texture that reuses this number is bound again rather
// than skipped as already bound.
void gxScene::releaseTextureObject(unsigned id) {
  // GL unbinds a deleted texture; so do the caches.
  for (int stage = 0; stage < kMaxStages; ++stage)
    for (int state : {kStTexture2D, kStTextureCube}) {
      uint32_t& cached = stageStates_[size_t(stage * kStageStateCount + state)];
      if (cached == id) cached = 0;
    }
  glDeleteTextures(1, &id);
}

void gxScene::releaseCanvas(const gxCanvas* canvas) {
  auto it = textures_.find(canvas);
  if (it == textures_.end()) return;
  // The context is made current first because a canvas may be released outside rendering, and GL
  // deletes only in the current context.
  gl_->makeCurrent();
  if (it->second->id) releaseTextureObject(it->second->id);
  textures_.erase(it);
}
