/*
 * Each Brush keeps its settings in a Record shared among copies, and every setter goes through
 * write() to get a private record first. Setters that can change the derived blend, alpha test or
 * layers clear valid. renderState rebuilds the device state only then, and otherwise just
 * refreshes the layer matrices. operator== and combine both build on these derived states.
 */
#include "brush.h"

#include <algorithm>

namespace e3d {

Brush::Brush() : rec_(std::make_shared<Record>()) {}

Brush::Record& Brush::write() {
  // More than one owner means another Brush shares this record, so copying it here keeps the
  // change from reaching that Brush.
  if (rec_.use_count() > 1) rec_ = std::make_shared<Record>(*rec_);
  return *rec_;
}

void Brush::setColor(float r, float g, float b) {
  Record& w = write();
  w.state.color[0] = r, w.state.color[1] = g, w.state.color[2] = b;
}

void Brush::setAlpha(float alpha) {
  Record& w = write();
  // The derived blend depends only on which side of 1 alpha lies. Going from 1 to 0.5 forces a
  // rebuild, while 0.5 to 0.3 just updates state.alpha in place.
  if ((w.state.alpha < 1) != (alpha < 1)) w.valid = false;
  w.state.alpha = alpha;
}

void Brush::setShininess(float shininess) { write().state.shininess = shininess; }

void Brush::setBlend(int blend) {
  Record& w = write();
  w.blend = blend, w.valid = false;
}

void Brush::setFX(int fx) {
  Record& w = write();
  w.state.fx = fx, w.valid = false;
}

// renderState adds the alpha-test bit itself from the base texture, so it is masked off here.
int Brush::fx() const { return rec_->state.fx & ~kFxAlphaTest; }

void Brush::setTexture(int index, TextureRef texture, int frame) {
  // This returns before write(), so a bad index never detaches a shared record.
  if (index < 0 || index >= kMaxLayers) return;
  Record& w = write();
  w.textures[index] = std::move(texture);
  w.frames[index] = frame;
  // layerCount ends one past the highest filled slot: textures in slots 0 and 2 give 3, with slot
  // 1 left empty inside the count.
  w.layerCount = 0;
  for (int i = 0; i < kMaxLayers; ++i)
    if (w.textures[i]) w.layerCount = i + 1;
  w.valid = false;
}

const gxRenderState& Brush::renderState() const {
  Record& r = *rec_;
  if (r.valid) {
    // A texture's matrix may have been set since: the layer follows it.
    for (int i = 0; i < r.layerCount; ++i)
      if (r.textures[i]) r.state.layers[i].matrix = r.textures[i]->matrix();
    return r.state;
  }
  gxRenderState& s = r.state;
  const Texture* base = r.textures[0].get();
  const gxCanvas* baseCanvas = base ? base->frame(r.frames[0]) : nullptr;
  if (baseCanvas && (baseCanvas->flags() & kTexMasked))
    s.fx |= kFxAlphaTest;
  else
    s.fx &= ~kFxAlphaTest;

  int transparentLayers = 0;
  for (int i = 0; i < r.layerCount; ++i)
    if (r.textures[i] && r.textures[i]->transparent()) ++transparentLayers;
  // An explicit blend other than alpha wins. Explicit alpha with any transparent layer gives
  // alpha, and so does automatic blend with exactly one. Other cases, such as automatic with two
  // transparent layers, fall to the last branch: alpha only for kFxForceAlpha or alpha below 1.
  if (r.blend != 0 && r.blend != kBlendAlpha)
    s.blend = r.blend;
  else if ((r.blend == kBlendAlpha && transparentLayers > 0) || (r.blend == 0 && transparentLayers == 1))
    s.blend = kBlendAlpha;
  else
    s.blend = (s.fx & kFxForceAlpha) || s.alpha < 1 ? kBlendAlpha : kBlendOpaque;

  for (int i = 0; i < kMaxLayers; ++i) {
    gxTextureLayer& layer = s.layers[i];
    const Texture* t = i < r.layerCount ? r.textures[i].get() : nullptr;
    layer = gxTextureLayer{};
    if (!t) continue;
    layer.canvas = t->frame(r.frames[i]);
    layer.matrix = t->matrix();
    layer.blend = t->blend;
    layer.coords = t->coords & 1;
    layer.cubeMode = t->image().cubeMode;
  }
  r.valid = true;
  return s;
}

bool Brush::operator==(const Brush& other) const {
  // A shared record means no change since the copy, so neither state needs building.
  if (rec_ == other.rec_) return true;
  const gxRenderState &a = renderState(), &b = other.renderState();
  if (!std::equal(a.color, a.color + 3, b.color) || a.shininess != b.shininess || a.alpha != b.alpha ||
      a.blend != b.blend || a.fx != b.fx)
    return false;
  for (int i = 0; i < kMaxLayers; ++i) {
    const gxTextureLayer &x = a.layers[i], &y = b.layers[i];
    if (x.canvas != y.canvas || x.matrix != y.matrix || x.blend != y.blend || x.coords != y.coords ||
        x.cubeMode != y.cubeMode)
      return false;
  }
  return true;
}

Brush Brush::combine(const Brush& b) const {
  // The copy shares this record until write() detaches it, so *this is left unchanged.
  Brush c = *this;
  Record& w = c.write();
  const Record& o = *b.rec_;
  for (int i = 0; i < 3; ++i) w.state.color[i] *= o.state.color[i];
  w.state.alpha *= o.state.alpha;
  w.state.shininess += o.state.shininess;
  if (o.blend) w.blend = o.blend;
  w.state.fx |= o.state.fx;
  w.layerCount = std::max(w.layerCount, o.layerCount);
  for (int i = 0; i < kMaxLayers; ++i)
    if (o.textures[i]) w.textures[i] = o.textures[i], w.frames[i] = o.frames[i];
  w.valid = false;
  return c;
}

}  // namespace e3d
