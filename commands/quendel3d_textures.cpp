// Textures: creating and loading them (through the world's cache and filters), their
// per-handle settings, the frame canvases that the 2D commands draw into, and cube faces.
#include <algorithm>
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "gx/gxgraphics.h"
#include "gx/gxruntime.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

using e3d::TextureRef;

// A null TextureRef, from a create or load that failed, comes back as handle 0 without reaching
// the library; any other texture gets the handle the library assigns.
int addTexture(TextureRef texture) { return texture ? world().library().addTexture(std::move(texture)) : 0; }

int CreateTexture(int width, int height, int flags, int frames) {
  e3d::World& w = world();
  // The frame count is checked before anything is created; width, height and flags pass to the
  // cache unchecked here.
  if (frames <= 0) raiseRuntimeError("Illegal number of texture frames");
  return addTexture(w.textures().create(width, height, flags, frames));
}

int LoadTexture(qdStr* file, int flags) {
  // strTake consumes the script's string, so the argument is released whether or not the load
  // succeeds; a failed load returns 0 through addTexture.
  std::string name = strTake(file);
  return addTexture(world().textures().load(name, flags));
}

int LoadAnimTexture(qdStr* file, int flags, int width, int height, int first, int count) {
  std::string name = strTake(file);
  // The four numbers go to the loader as they are, with no range check here.
  return addTexture(world().textures().load(name, flags, width, height, first, count));
}

void FreeTexture(int texture) {
  // Handle 0 is ignored, so freeing a handle from a failed load does nothing.
  if (!texture) return;
  // The result is discarded: the call is there only so textureArg checks the handle before the
  // library frees it.
  textureArg(texture);
  world().library().freeTexture(texture);
}

void TextureBlend(int texture, int blend) { textureArg(texture)->blend = blend; }
void TextureCoords(int texture, int coords) { textureArg(texture)->coords = coords; }
// The stored scale is the reciprocal of what is given: u = 2 stores 0.5.
void ScaleTexture(int texture, float u, float v) { textureArg(texture)->setScale(1 / u, 1 / v); }
// Degrees are negated and turned into radians: 90 stores about -1.5708.
void RotateTexture(int texture, float angle) { textureArg(texture)->setAngle(-angle * e3d::kDegToRad); }
// Offsets are stored negated: u = 0.25 stores -0.25.
void PositionTexture(int texture, float u, float v) { textureArg(texture)->setOffset(-u, -v); }

// A cube map's size is one face's.
int TextureWidth(int texture) {
  // A texture with no frame 0 reports 0; for a cube map the canvas height is returned as the
  // width.
  const gxCanvas* c = textureArg(texture)->frame(0);
  return c ? (c->flags() & kTexCubeMap ? c->height() : c->width()) : 0;
}

int TextureHeight(int texture) {
  // Height needs no cube-map case, since the canvas height is already one face's.
  const gxCanvas* c = textureArg(texture)->frame(0);
  return c ? c->height() : 0;
}

qdStr* TextureName(int texture) { return strNew(textureArg(texture)->image().name); }

void SetCubeFace(int texture, int face) {
  // Without a frame 0 canvas the call does nothing.
  if (gxCanvas* c = textureArg(texture)->frame(0)) e3d::selectCubeFace(*c, face);
}

// The mode is stored on the texture's image, not among the per-handle settings set above.
void SetCubeMode(int texture, int mode) { textureArg(texture)->image().cubeMode = mode; }

int TextureBuffer(int texture, int frame) {
  // An out-of-range or missing frame gives 0; otherwise the graphics module's handle for the
  // canvas is returned, so the 2D commands can draw into that frame.
  gxCanvas* c = textureArg(texture)->frame(frame);
  return c ? gxRuntime::instance()->graphics()->canvasHandle(c) : 0;
}

void ClearTextureFilters() { world().textures().clearFilters(); }

void TextureFilter(qdStr* match, int flags) {
  std::string text = strTake(match);
  // The match text is moved into the cache's filter list together with its flags.
  world().textures().addFilter(std::move(text), flags);
}

int ActiveTextures() { return world().textures().entriesMade(); }

// In each signature a leading % marks an int result, $ a string and # a float; after a parameter
// name, "=value" gives its default.
const SymbolEntry kTextureSymbols[] = {
    {"%CreateTexture%width%height%flags=0%frames=1", QD_COMMAND(CreateTexture)},
    {"%LoadTexture$file%flags=1", QD_COMMAND(LoadTexture)},
    {"%LoadAnimTexture$file%flags%width%height%first%count", QD_COMMAND(LoadAnimTexture)},
    {"FreeTexture%texture", QD_COMMAND(FreeTexture)},
    {"TextureBlend%texture%blend", QD_COMMAND(TextureBlend)},
    {"TextureCoords%texture%coords", QD_COMMAND(TextureCoords)},
    {"ScaleTexture%texture#u_scale#v_scale", QD_COMMAND(ScaleTexture)},
    {"RotateTexture%texture#angle", QD_COMMAND(RotateTexture)},
    {"PositionTexture%texture#u_offset#v_offset", QD_COMMAND(PositionTexture)},
    {"%TextureWidth%texture", QD_COMMAND(TextureWidth)},
    {"%TextureHeight%texture", QD_COMMAND(TextureHeight)},
    {"$TextureName%texture", QD_COMMAND(TextureName)},
    {"SetCubeFace%texture%face", QD_COMMAND(SetCubeFace)},
    {"SetCubeMode%texture%mode", QD_COMMAND(SetCubeMode)},
    {"%TextureBuffer%texture%frame=0", QD_COMMAND(TextureBuffer)},
    {"ClearTextureFilters", QD_COMMAND(ClearTextureFilters)},
    {"TextureFilter$match_text%texture_flags=0", QD_COMMAND(TextureFilter)},
    {"%ActiveTextures", QD_COMMAND(ActiveTextures)},
};

}  // namespace

// The span covers the whole table, in its written order.
std::span<const SymbolEntry> textureSymbols() { return kTextureSymbols; }

}  // namespace qd::commands::quendel3d
