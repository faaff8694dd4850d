// Model files: LoadMesh (the file's tree flattened into one mesh), LoadAnimMesh (the
// tree as it is, posed at frame 0 of its animations) and the loader matrices.
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "engine3d/animation.h"
#include "loaders/loader.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

int load(const std::string& file, int parent, loaders::LoadMode mode) {
  e3d::World& w = world();
  e3d::Entity* p = parentArg(parent);
  e3d::Entity* root = loaders::loadModel(w, file, mode);
  if (!root) return 0;
  if (mode == loaders::LoadMode::Static) root = e3d::flattenTree(root);
  const int handle = registerEntity(root, p);
  // Every animator of the tree (a skinned mesh below the root has its own) starts
  // stopped at frame 0 of its first sequence.
  if (mode == loaders::LoadMode::Animated)
    e3d::Entity::walk(root, [](e3d::Entity* e) {
      if (e3d::Animator* a = e->asObject() ? e->asObject()->animator() : nullptr) a->animate(1, 0, 0, 0);
      return e3d::Entity::Walk::Descend;
    });
  return handle;
}

int LoadMesh(qdStr* file, int parent) { return load(strTake(file), parent, loaders::LoadMode::Static); }
int LoadAnimMesh(qdStr* file, int parent) { return load(strTake(file), parent, loaders::LoadMode::Animated); }

void LoaderMatrix(qdStr* extension, float xx, float xy, float xz, float yx, float yy, float yz, float zx, float zy,
                  float zz) {
  loaders::setLoaderMatrix(strTake(extension), e3d::Matrix({xx, xy, xz}, {yx, yy, yz}, {zx, zy, zz}));
}

const SymbolEntry kModelSymbols[] = {
    {"%LoadMesh$file%parent=0", QD_COMMAND(LoadMesh)},
    {"%LoadAnimMesh$file%parent=0", QD_COMMAND(LoadAnimMesh)},
    {"LoaderMatrix$file_ext#xx#xy#xz#yx#yy#yz#zx#zy#zz", QD_COMMAND(LoaderMatrix)},
};

}  // namespace

std::span<const SymbolEntry> modelSymbols() { return kModelSymbols; }

}  // namespace qd::commands::quendel3d
