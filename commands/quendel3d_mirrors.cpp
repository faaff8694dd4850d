// Mirrors: every camera draws the world once more, reflected in the mirror's plane.
#include "core/errors.h"
#include "engine3d/mirror.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

int CreateMirror(int parent) {
  e3d::World& w = world();
  e3d::Entity* p = parentArg(parent);
  return registerEntity(new e3d::Mirror(w), p);
}

const SymbolEntry kMirrorSymbols[] = {
    {"%CreateMirror%parent=0", QD_COMMAND(CreateMirror)},
};

}  // namespace

std::span<const SymbolEntry> mirrorSymbols() { return kMirrorSymbols; }

}  // namespace qd::commands::quendel3d
