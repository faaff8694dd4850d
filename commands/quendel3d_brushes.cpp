// Brushes, and the brush of a model (its colour, alpha, shininess, textures, blend and
// FX). Brush handles hold their own value: a surface or model painted with one keeps what
// it was given when the handle changes later (copy on write).
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

// Each colour argument goes through colorComponent before reaching the brush, and the library
// returns the handle of the stored brush.
int CreateBrush(float r, float g, float b) {
  e3d::Brush brush;
  brush.setColor(colorComponent(r), colorComponent(g), colorComponent(b));
  return world().library().addBrush(brush);
}

// A failed texture load returns 0 rather than raising, and no brush is created.
int LoadBrush(qdStr* file, int flags, float uScale, float vScale) {
  std::string name = strTake(file);
  e3d::TextureRef texture = world().textures().load(name, flags);
  if (!texture) return 0;
  // The stored scale is the reciprocal of the argument, e.g. u_scale 2 stores 0.5; the call is
  // skipped when both are 1, so the default leaves the texture's scale as loaded.
  if (uScale != 1 || vScale != 1) texture->setScale(1 / uScale, 1 / vScale);
  e3d::Brush brush;
  // The texture goes into layer 0 with frame 0.
  brush.setTexture(0, std::move(texture), 0);
  return world().library().addBrush(brush);
}

// Handle 0 is ignored; any other handle is checked through brushArg first, so a bad handle raises
// instead of reaching freeBrush.
void FreeBrush(int brush) {
  if (!brush) return;
  brushArg(brush);
  world().library().freeBrush(brush);
}

// brushArg gives a reference, so this setter and the four below change the brush held under the
// handle in place.
void BrushColor(int brush, float r, float g, float b) {
  brushArg(brush).setColor(colorComponent(r), colorComponent(g), colorComponent(b));
}
void BrushAlpha(int brush, float alpha) { brushArg(brush).setAlpha(alpha); }
void BrushShininess(int brush, float shininess) { brushArg(brush).setShininess(shininess); }
void BrushBlend(int brush, int blend) { brushArg(brush).setBlend(blend); }
void BrushFX(int brush, int fx) { brushArg(brush).setFX(fx); }

// The table defaults frame and index to 0; textureArg resolves the texture handle before
// setTexture receives it.
void BrushTexture(int brush, int texture, int frame, int index) {
  e3d::Brush& b = brushArg(brush);
  b.setTexture(index, textureArg(texture), frame);
}

// A new handle sharing the slot's texture record; 0 for an empty slot.
int GetBrushTexture(int brush, int index) {
  e3d::Brush& b = brushArg(brush);
  // Valid layers are 0 to kMaxLayers - 1; an index outside that range, such as -1, returns 0
  // instead of raising.
  if (index < 0 || index >= e3d::Brush::kMaxLayers || !b.texture(index)) return 0;
  // Each call registers a fresh handle, so two calls for the same slot give two different handles.
  return world().library().addTexture(b.texture(index));
}

// The model is resolved before the brush, so when both handles are bad, the entity's error is the
// one raised.
void PaintEntity(int entity, int brush) {
  e3d::Model* m = modelArg(entity);
  m->setBrush(brushArg(brush));
}

// This uses the same colour path as BrushColor but applies it to the model directly, with no brush
// handle involved.
void EntityColor(int entity, float r, float g, float b) {
  modelArg(entity)->setColor(colorComponent(r), colorComponent(g), colorComponent(b));
}
void EntityAlpha(int entity, float alpha) { modelArg(entity)->setAlpha(alpha); }
void EntityShininess(int entity, float shininess) { modelArg(entity)->setShininess(shininess); }
void EntityBlend(int entity, int blend) { modelArg(entity)->setBlend(blend); }
void EntityFX(int entity, int fx) { modelArg(entity)->setFX(fx); }

// The argument order is the same as BrushTexture: texture, then frame, then layer index.
void EntityTexture(int entity, int texture, int frame, int index) {
  e3d::Model* m = modelArg(entity);
  m->setTexture(index, textureArg(texture), frame);
}

// Each call registers a new brush handle holding the model's or surface's brush, so repeated calls
// give separate handles, each to be freed with FreeBrush.
int GetEntityBrush(int entity) { return world().library().addBrush(modelArg(entity)->brush()); }
int GetSurfaceBrush(int surface) { return world().library().addBrush(surfaceArg(surface)->brush()); }

// CreateBrush defaults to white (255, 255, 255); LoadBrush defaults texture_flags to 1 and both
// scales to 1, which skips the rescale.
const SymbolEntry kBrushSymbols[] = {
    {"%CreateBrush#red=255#green=255#blue=255", QD_COMMAND(CreateBrush)},
    {"%LoadBrush$file%texture_flags=1#u_scale=1#v_scale=1", QD_COMMAND(LoadBrush)},
    {"FreeBrush%brush", QD_COMMAND(FreeBrush)},
    {"BrushColor%brush#red#green#blue", QD_COMMAND(BrushColor)},
    {"BrushAlpha%brush#alpha", QD_COMMAND(BrushAlpha)},
    {"BrushShininess%brush#shininess", QD_COMMAND(BrushShininess)},
    {"BrushTexture%brush%texture%frame=0%index=0", QD_COMMAND(BrushTexture)},
    {"%GetBrushTexture%brush%index=0", QD_COMMAND(GetBrushTexture)},
    {"BrushBlend%brush%blend", QD_COMMAND(BrushBlend)},
    {"BrushFX%brush%fx", QD_COMMAND(BrushFX)},
    {"PaintEntity%entity%brush", QD_COMMAND(PaintEntity)},
    {"EntityColor%entity#red#green#blue", QD_COMMAND(EntityColor)},
    {"EntityAlpha%entity#alpha", QD_COMMAND(EntityAlpha)},
    {"EntityShininess%entity#shininess", QD_COMMAND(EntityShininess)},
    {"EntityTexture%entity%texture%frame=0%index=0", QD_COMMAND(EntityTexture)},
    {"EntityBlend%entity%blend", QD_COMMAND(EntityBlend)},
    {"EntityFX%entity%fx", QD_COMMAND(EntityFX)},
    {"%GetEntityBrush%entity", QD_COMMAND(GetEntityBrush)},
    {"%GetSurfaceBrush%surface", QD_COMMAND(GetSurfaceBrush)},
};

}  // namespace

std::span<const SymbolEntry> brushSymbols() { return kBrushSymbols; }

}  // namespace qd::commands::quendel3d
