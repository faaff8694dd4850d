// MD2 models: LoadMD2 and the vertex animation's commands.
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "engine3d/md2.h"
#include "loaders/md2_loader.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

// "Entity does not exist", "Entity is not a model", "Entity is not an MD2 Model".
e3d::MD2Model* md2Arg(int handle) {
  // modelArg raises "Entity does not exist" or "Entity is not a model" first, so the MD2 check is
  // always the last to fail.
  e3d::MD2Model* m = modelArg(handle)->asMD2();
  if (!m) raiseRuntimeError("Entity is not an MD2 Model");
  return m;
}

// Checks run in this order: the world, then taking the file string, then the parent. A load that
// fails returns handle 0 instead of raising an error.
int LoadMD2(qdStr* file, int parent) {
  e3d::World& w = world();
  const std::string name = strTake(file);
  e3d::Entity* p = parentArg(parent);
  e3d::MD2Model* model = loaders::loadMD2(w, name);
  if (!model) return 0;
  return registerEntity(model, p);
}

// All arguments go to the model unchanged; when they are omitted, the symbol table supplies mode
// 1, speed 1, first frame 0 and transition 0.
void AnimateMD2(int md2, int mode, float speed, int first, int last, float transition) {
  md2Arg(md2)->animate(mode, speed, first, last, transition);
}
float MD2AnimTime(int md2) { return md2Arg(md2)->time(); }
int MD2AnimLength(int md2) { return md2Arg(md2)->frameCount(); }
// Turns the model's animating flag into the integer 1 or 0.
int MD2Animating(int md2) { return md2Arg(md2)->animating() ? 1 : 0; }

const SymbolEntry kSymbols[] = {
    {"%LoadMD2$file%parent=0", QD_COMMAND(LoadMD2)},
    {"AnimateMD2%md2%mode=1#speed=1%first_frame=0%last_frame=9999#transition=0", QD_COMMAND(AnimateMD2)},
    {"#MD2AnimTime%md2", QD_COMMAND(MD2AnimTime)},
    {"%MD2AnimLength%md2", QD_COMMAND(MD2AnimLength)},
    {"%MD2Animating%md2", QD_COMMAND(MD2Animating)},
};

}  // namespace

std::span<const SymbolEntry> md2Symbols() { return kSymbols; }

}  // namespace qd::commands::quendel3d
