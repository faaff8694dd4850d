// Brushes: what a surface or a model is drawn with (colour, alpha, shininess, blend, FX
// and up to eight texture layers). A Brush is a value whose record is shared between
// copies and made private by the first change (copy on write); the device render state
// is derived from it only after a change.
#pragma once

#include <memory>

#include "gx/gxscene.h"
#include "texture.h"

namespace e3d {

class Brush {
 public:
  static constexpr int kMaxLayers = 8;

  // White, opaque, no shininess, automatic blend, no FX, no textures.
  Brush();

  void setColor(float r, float g, float b);
  // Only an alpha crossing 1 can change the effective blend.
  void setAlpha(float alpha);
  void setShininess(float shininess);
  void setBlend(int blend);
  void setFX(int fx);
  // Slot index (0 to 7) gets the texture (or none) and the frame; others are ignored.
  void setTexture(int index, TextureRef texture, int frame);

  const float* color() const { return rec_->state.color; }
  float alpha() const { return rec_->state.alpha; }
  float shininess() const { return rec_->state.shininess; }
  int blend() const { return rec_->blend; }
  int fx() const;
  int layerCount() const { return rec_->layerCount; }
  const TextureRef& texture(int index) const { return rec_->textures[index]; }
  int frame(int index) const { return rec_->frames[index]; }

  // The device render state, brought up to date (effective blend, alpha test, layers).
  const gxRenderState& renderState() const;
  // Render states equal field for field.
  bool operator==(const Brush& other) const;

  // Surface brush a combined with model brush b: colour and alpha multiplied,
  // shininess added, b's blend when set, FX ORed, b's textures where b has them.
  Brush combine(const Brush& b) const;

  // True when both share one record (no change since they were copied).
  bool sharesWith(const Brush& other) const { return rec_ == other.rec_; }
  long useCount() const { return rec_.use_count(); }

 private:
  struct Record {
    int blend = 0, layerCount = 0;
    bool valid = false;
    gxRenderState state;
    TextureRef textures[kMaxLayers];
    int frames[kMaxLayers] = {};
  };
  Record& write();

  std::shared_ptr<Record> rec_;
};

}  // namespace e3d
