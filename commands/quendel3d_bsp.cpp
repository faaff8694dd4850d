// BSP models: LoadBSP and the map's lighting.
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "engine3d/bsp.h"
#include "loaders/bsp_loader.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

// "Entity does not exist", "Entity is not a model", "Entity is not a BSP Model".
e3d::BSPModel* bspArg(int handle) {
  e3d::BSPModel* m = modelArg(handle)->asBSP();
  if (!m) raiseRuntimeError("Entity is not a BSP Model");
  return m;
}

// parentArg runs before the load, so a bad parent handle raises without reading the file; a failed
// load returns 0 and nothing is registered.
int LoadBSP(qdStr* file, float gammaAdjust, int parent) {
  e3d::World& w = world();
  const std::string name = strTake(file);
  e3d::Entity* p = parentArg(parent);
  e3d::BSPModel* model = loaders::loadBSP(w, name, gammaAdjust);
  if (!model) return 0;
  return registerEntity(model, p);
}

void BSPAmbientLight(int bsp, float red, float green, float blue) {
  float* ambient = bspArg(bsp)->rep().ambient;
  // Each component is divided by 255, e.g. 128 stores about 0.502, and is written straight into
  // the rep's array without clamping.
  ambient[0] = red / 255, ambient[1] = green / 255, ambient[2] = blue / 255;
}

void BSPLighting(int bsp, int useLightmaps) {
  e3d::BSPRep& rep = bspArg(bsp)->rep();
  // applyLighting runs only when the requested state differs from the current one, so repeating
  // the same setting does no work.
  if (rep.useLightmaps != (useLightmaps != 0)) rep.applyLighting(useLightmaps != 0);
}

const SymbolEntry kSymbols[] = {
    {"%LoadBSP$file#gamma_adj=0%parent=0", QD_COMMAND(LoadBSP)},
    {"BSPAmbientLight%bsp#red#green#blue", QD_COMMAND(BSPAmbientLight)},
    {"BSPLighting%bsp%use_lightmaps", QD_COMMAND(BSPLighting)},
};

}  // namespace

std::span<const SymbolEntry> bspSymbols() { return kSymbols; }

}  // namespace qd::commands::quendel3d
