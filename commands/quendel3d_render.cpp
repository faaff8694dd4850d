// The world's passes and the global 3D settings: CaptureWorld, RenderWorld, ClearWorld,
// the device switches (wireframe, dither, antialias, W-buffer, multitexturing), the
// counters, and the render attributes every model has (order, alpha, auto fade).
#include "core/errors.h"
#include "gx/gxscene.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

// The open world's scene device; a world always has one outside engine tests.
gxScene& scene() {
  gxScene* s = world().scene();
  if (!s) raiseRuntimeError("3D Graphics mode not set");
  return *s;
}

void CaptureWorld() { world().capture(); }
void RenderWorld(float tween) { world().render(tween); }

// Entities go root by root in list order; brush and texture handles go from the library,
// while surfaces and models keep drawing with their own references.
void ClearWorld(int entities, int brushes, int textures) {
  e3d::World& w = world();
  if (entities) w.freeEntities();
  if (brushes) w.library().freeBrushes();
  if (textures) w.library().freeTextures();
}

int TrisRendered() { return world().trisRendered(); }
// Type 0 counts the triangles mesh colliders examined since UpdateWorld last began
// (picks since then included); 1 and 2 the most vertices and triangles a terrain has
// drawn with; other types have no figure.
float Stats3D(int type) {
  e3d::World& w = world();
  switch (type) {
    case 0: return float(w.trianglesExamined());
    case 1: return float(w.terrainPeaks().vertices);
    case 2: return float(w.terrainPeaks().triangles);
    default: return 0;
  }
}

void WireFrame(int enable) { scene().setWireframe(enable != 0); }
void AntiAlias(int enable) { scene().setAntialias(enable != 0); }
void Dither(int enable) { scene().setDither(enable != 0); }
void WBuffer(int enable) { scene().setWBuffer(enable != 0); }
void HWMultiTex(int enable) { scene().setHWMultiTex(enable != 0); }
int HWTexUnits() { return scene().getMaxTextures(); }
int GfxDriverCaps3D() { return scene().getDriverCaps(); }

void EntityOrder(int entity, int order) {
  e3d::Entity* e = entityArg(entity);
  if (!e->asModel() && !e->asCamera()) raiseRuntimeError("Entity is not a model or camera");
  e->asObject()->setOrder(order);
}
void EntityAutoFade(int entity, float fadeNear, float fadeFar) { modelArg(entity)->setAutoFade(fadeNear, fadeFar); }

const SymbolEntry kSymbols[] = {
    {"CaptureWorld", QD_COMMAND(CaptureWorld)},
    {"RenderWorld#tween=1", QD_COMMAND(RenderWorld)},
    {"ClearWorld%entities=1%brushes=1%textures=1", QD_COMMAND(ClearWorld)},
    {"%TrisRendered", QD_COMMAND(TrisRendered)},
    {"#Stats3D%type", QD_COMMAND(Stats3D)},
    {"WireFrame%enable", QD_COMMAND(WireFrame)},
    {"AntiAlias%enable", QD_COMMAND(AntiAlias)},
    {"Dither%enable", QD_COMMAND(Dither)},
    {"WBuffer%enable", QD_COMMAND(WBuffer)},
    {"HWMultiTex%enable", QD_COMMAND(HWMultiTex)},
    {"%HWTexUnits", QD_COMMAND(HWTexUnits)},
    {"%GfxDriverCaps3D", QD_COMMAND(GfxDriverCaps3D)},
    {"EntityOrder%entity%order", QD_COMMAND(EntityOrder)},
    {"EntityAutoFade%entity#near#far", QD_COMMAND(EntityAutoFade)},
};

}  // namespace

std::span<const SymbolEntry> renderSymbols() { return kSymbols; }

}  // namespace qd::commands::quendel3d
