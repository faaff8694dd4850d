// Sprites: creating and loading them, their rotation, scale, handle and view mode.
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "engine3d/sprite.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

using e3d::Sprite;

// "Entity does not exist", "Entity is not a model", then "Entity is not a sprite".
Sprite* spriteArg(int handle) {
  Sprite* s = modelArg(handle)->asSprite();
  if (!s) raiseRuntimeError("Entity is not a sprite");
  return s;
}

int CreateSprite(int parent) {
  e3d::World& w = world();
  e3d::Entity* p = parentArg(parent);
  return registerEntity(new Sprite(w), p);
}

// Full bright, blended by the texture's kind as the flags give it: masked textures by
// the automatic blend, alpha textures by alpha, others added.
int LoadSprite(qdStr* file, int flags, int parent) {
  const std::string name = strTake(file);
  e3d::World& w = world();
  e3d::Entity* p = parentArg(parent);
  e3d::TextureRef texture = w.textures().load(name, flags);
  if (!texture || texture->frameCount() == 0) return 0;
  auto* sprite = new Sprite(w);
  sprite->setTexture(0, texture, 0);
  sprite->setFX(1);
  sprite->setBlend(flags & kTexMasked ? 0 : flags & kTexAlpha ? 1 : 3);
  return registerEntity(sprite, p);
}

void RotateSprite(int sprite, float angle) { spriteArg(sprite)->setRotation(angle * e3d::kDegToRad); }
void ScaleSprite(int sprite, float x, float y) { spriteArg(sprite)->setScale(x, y); }
void HandleSprite(int sprite, float x, float y) { spriteArg(sprite)->setHandle(x, y); }
void SpriteViewMode(int sprite, int mode) { spriteArg(sprite)->setViewMode(mode); }

const SymbolEntry kSpriteSymbols[] = {
    {"%CreateSprite%parent=0", QD_COMMAND(CreateSprite)},
    {"%LoadSprite$file%texture_flags=1%parent=0", QD_COMMAND(LoadSprite)},
    {"RotateSprite%sprite#angle", QD_COMMAND(RotateSprite)},
    {"ScaleSprite%sprite#x_scale#y_scale", QD_COMMAND(ScaleSprite)},
    {"HandleSprite%sprite#x_handle#y_handle", QD_COMMAND(HandleSprite)},
    {"SpriteViewMode%sprite%view_mode", QD_COMMAND(SpriteViewMode)},
};

}  // namespace

std::span<const SymbolEntry> spriteSymbols() { return kSpriteSymbols; }

}  // namespace qd::commands::quendel3d
