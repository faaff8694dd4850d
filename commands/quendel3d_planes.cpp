// Planes: the infinite plane y = 0 of an entity's space.
#include "core/errors.h"
#include "engine3d/plane.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

int CreatePlane(int segments, int parent) {
  e3d::World& w = world();
  // Checks the world first, then the segment range 1..kMaxSegments, then the parent.
  if (segments < 1 || segments > e3d::Plane::kMaxSegments) raiseRuntimeError("Illegal number of segments");
  e3d::Entity* p = parentArg(parent);
  return registerEntity(new e3d::Plane(w, segments), p);
}

const SymbolEntry kPlaneSymbols[] = {
    {"%CreatePlane%segments=1%parent=0", QD_COMMAND(CreatePlane)},
};

}  // namespace

std::span<const SymbolEntry> planeSymbols() { return kPlaneSymbols; }

}  // namespace qd::commands::quendel3d
