// The BSP rep: its textures (found through the texture path the loader sets), its
// lightmaps made as textures of their own, a brush per surface, and the lighting switch.
#include "bsp.h"

#include <cmath>

#include "gx/gxscene.h"
#include "world.h"

namespace e3d {
namespace {

// Lightmaps are square at this side, so each rgb entry must hold 128 x 128 x 3 bytes.
constexpr int kLightmapSide = 128;
constexpr int kLightmapFlags = kTexColor | kTexMipmap | kTexClampU | kTexClampV;  // 57
constexpr int kFaceTextureFlags = kTexColor;
// Each name is tried with these extensions in turn; a texture found by neither stays empty.
constexpr const char* kTextureExtensions[] = {".tga", ".jpg"};

TextureRef faceTexture(TextureCache& cache, const std::string& name) {
  for (const char* extension : kTextureExtensions)
    if (TextureRef t = cache.load(name + extension, kFaceTextureFlags)) return t;
  return nullptr;
}

TextureRef lightmapTexture(TextureCache& cache, const std::vector<uint8_t>& rgb, const uint8_t (&gamma)[256]) {
  // A failed create leaves a null lightmap, which applyLighting treats like a surface without one.
  TextureRef t = cache.create(kLightmapSide, kLightmapSide, kLightmapFlags, 1);
  if (!t) return nullptr;
  t->blend = kTexBlendAdd;
  t->coords = 1;  // the lightmap's coordinates are the vertices' second set
  gxCanvas* c = t->frame(0);
  c->lock();
  for (int y = 0; y < kLightmapSide; ++y)
    for (int x = 0; x < kLightmapSide; ++x) {
      // Pixels are stored as three bytes each, row by row: pixel (2, 1) starts at (1 * 128 + 2) *
      // 3 = 390.
      const uint8_t* p = &rgb[size_t(y * kLightmapSide + x) * 3];
      c->setPixelFast(x, y, 0xFF000000u | uint32_t(gamma[p[0]]) << 16 | uint32_t(gamma[p[1]]) << 8 | gamma[p[2]]);
    }
  c->changed({0, 0, kLightmapSide, kLightmapSide});
  c->unlock();
  return t;
}

}  // namespace

uint8_t bspGamma(int i, float adjust) {
  // With adjust 0 the exponent is 1 and bytes pass unchanged. With 0.5, byte 64 gives trunc(255 *
  // sqrt(64 / 255)) = 127. The clamp keeps every result within a byte's range.
  return uint8_t(std::clamp(std::trunc(255.0 * std::pow(double(i) / 255.0, 1.0 - double(adjust))), 0.0, 255.0));
}

BSPRep::BSPRep(World& world, BSPData d, float gammaAdjust)
    : data(std::move(d)), scene(world.scene()), collider(data.colliderVertices, data.colliderTriangles) {
  data.colliderVertices.clear(), data.colliderVertices.shrink_to_fit();
  data.colliderTriangles.clear(), data.colliderTriangles.shrink_to_fit();
  TextureCache& cache = world.textures();
  // There is one slot per texture entry, nulls included, so a surface's texture index stays
  // aligned with this list.
  for (const BSPTextureEntry& t : data.textures) textures.push_back(faceTexture(cache, t.name));
  uint8_t gamma[256];
  for (int i = 0; i < 256; ++i) gamma[i] = bspGamma(i, gammaAdjust);
  for (const auto& rgb : data.lightmaps) lightmaps.push_back(lightmapTexture(cache, rgb, gamma));
  data.lightmaps.clear(), data.lightmaps.shrink_to_fit();
  brushes.resize(data.surfaces.size());
  meshes.assign(data.surfaces.size(), nullptr);
  // This fills every surface's brush; the meshes stay null until a frame first draws their
  // surface.
  applyLighting(true);
}

BSPRep::~BSPRep() {
  if (scene)
    for (gxMesh* m : meshes)
      if (m) scene->freeMesh(m);
}

void BSPRep::applyLighting(bool use) {
  useLightmaps = use;
  for (size_t s = 0; s < brushes.size(); ++s) {
    const BSPSurfaceData& surface = data.surfaces[s];
    const TextureRef face = surface.texture >= 0 ? textures[size_t(surface.texture)] : nullptr;
    // Lightmaps switched off, a negative lightmap index and a failed lightmap all take the
    // vertex-colour branch.
    const TextureRef lightmap = use && surface.lightmap >= 0 ? lightmaps[size_t(surface.lightmap)] : nullptr;
    Brush& b = brushes[s];
    if (lightmap) {
      b.setFX(kFxAmbient2);
      // Slot 0 carries the lightmap (additive layer blend, second coordinate set) and slot 1 the
      // face texture.
      b.setTexture(0, lightmap, 0);
      b.setTexture(1, face, 0);
    } else {
      b.setFX(kFxAmbient2 | kFxEmissiveVertexColor);
      b.setTexture(0, face, 0);
      // Clearing slot 1 drops layerCount back to 1, or to 0 when the face texture is null.
      b.setTexture(1, nullptr, 0);
    }
  }
}

BSPModel::BSPModel(World& world, std::shared_ptr<BSPRep> rep) : Model(world), rep_(std::move(rep)) {}

BSPModel::BSPModel(const BSPModel& other) : Model(other), rep_(other.rep_) {}

bool BSPModel::localBox(Vector& min, Vector& max) const {
  // The root node's box bounds the whole map; when it is empty, min and max are left untouched.
  const Box& box = rep_->data.nodes[0].box;
  if (box.empty()) return false;
  min = box.min, max = box.max;
  return true;
}

bool BSPModel::collide(const Line& line, float radius, Collision& result, const Transform& t) {
  return rep_->collider.collide(line, radius, result, t, world().trianglesExamined());
}

}  // namespace e3d
