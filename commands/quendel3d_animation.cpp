// Animation: playing an entity's animator (Animate, SetAnimTime and the queries), keys
// and sequences (SetAnimKey, AddAnimSeq, ExtractAnimSeq, LoadAnimSeq). UpdateWorld steps
// the animators (engine3d/collision_world.cpp).
#include <memory>
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "engine3d/animation.h"
#include "loaders/loader.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

// Returns a non-null object or raises a runtime error, so every command below can use the result
// without a null check.
e3d::Object* objectArg(int handle) {
  e3d::Object* o = entityArg(handle)->asObject();
  if (!o) raiseRuntimeError("Entity is not an object");
  return o;
}

// The message passed in is the one raised when the object has no animator, so each command chooses
// its own wording.
e3d::Animator* animatorArg(int handle, const char* missing) {
  e3d::Animator* a = objectArg(handle)->animator();
  if (!a) raiseRuntimeError(missing);
  return a;
}

// Mode is checked against the range kStopped to kOneShot before the animator sees it; the symbol
// table defaults mode and speed to 1, and sequence and transition to 0.
void Animate(int entity, int mode, float speed, int sequence, float transition) {
  e3d::Animator* a = animatorArg(entity, "Entity has no animation");
  if (mode < e3d::Animator::kStopped || mode > e3d::Animator::kOneShot) raiseRuntimeError("Illegal animation mode");
  a->animate(mode, speed, sequence, transition);
}

// Raises when the entity has no animator, unlike the query commands below, which answer -1 or 0
// instead.
void SetAnimTime(int entity, float time, int sequence) {
  animatorArg(entity, "Entity has not animation")->setTime(time, sequence);
}

// Each flag becomes a bool, so any nonzero value selects that key; the table's defaults set all
// three.
void SetAnimKey(int entity, int frame, int position, int rotation, int scale) {
  objectArg(entity)->setKey(frame, position != 0, rotation != 0, scale != 0);
}

// Length is checked before any animator is created, so a negative length leaves the object
// unchanged.
int AddAnimSeq(int entity, int length) {
  e3d::Object* o = objectArg(entity);
  if (length < 0) raiseRuntimeError("Illegal animation length");
  // The first sequence added to an object without an animator builds one from the object's
  // hierarchy, and later calls reuse it; the returned value is addSequence's result.
  if (!o->animator()) o->setAnimator(std::make_unique<e3d::Animator>(e3d::Animator::hierarchy(*o)));
  return o->animator()->addSequence(length, true);
}

// No animator gives -1 without raising; otherwise the source index must lie in
// 0..countSequences()-1, and first must not exceed last, so first 10 with last 10 passes as a
// one-frame range.
int ExtractAnimSeq(int entity, int first, int last, int sequence) {
  e3d::Animator* a = objectArg(entity)->animator();
  if (!a) return -1;
  if (sequence < 0 || sequence >= a->countSequences()) raiseRuntimeError("Animation sequence does not exist");
  if (last < first) raiseRuntimeError("Illegal animation frame range");
  return a->extractSequence(first, last, sequence);
}

// The file's tree is read only for its animator, then freed.
int LoadAnimSeq(int entity, qdStr* file) {
  // strTake runs before the checks, so it runs on every path, including the early -1 return.
  const std::string name = strTake(file);
  e3d::Animator* a = objectArg(entity)->animator();
  if (!a) return -1;
  // The loaded tree is held by unique_ptr, so it is deleted when the function returns on every
  // path.
  std::unique_ptr<e3d::Entity> loaded(loaders::loadModel(world(), name, loaders::LoadMode::Sequence));
  e3d::Object* root = loaded ? loaded->asObject() : nullptr;
  // Only a root object with an animator adds sequences; when the load fails or gives none, the
  // result is the index of the current last sequence, e.g. 3 sequences gives 2 and none gives -1.
  if (root && root->animator()) return a->appendSequences(*root->animator());
  return a->countSequences() - 1;
}

// The four queries never raise for a missing animator: AnimSeq, AnimTime and AnimLength answer -1,
// and Animating answers 0.
int AnimSeq(int entity) {
  e3d::Animator* a = objectArg(entity)->animator();
  return a ? a->sequence() : -1;
}
float AnimTime(int entity) {
  e3d::Animator* a = objectArg(entity)->animator();
  return a ? a->time() : -1;
}
int AnimLength(int entity) {
  e3d::Animator* a = objectArg(entity)->animator();
  return a ? a->length() : -1;
}
int Animating(int entity) {
  e3d::Animator* a = objectArg(entity)->animator();
  return a && a->animating() ? 1 : 0;
}

// The leading character of each signature tags the result (% int, # float, $ string, none for no
// result), each parameter is tagged the same way, and =value gives its default.
const SymbolEntry kAnimationSymbols[] = {
    {"Animate%entity%mode=1#speed=1%sequence=0#transition=0", QD_COMMAND(Animate)},
    {"SetAnimTime%entity#time%anim_seq=0", QD_COMMAND(SetAnimTime)},
    {"SetAnimKey%entity%frame%pos_key=1%rot_key=1%scale_key=1", QD_COMMAND(SetAnimKey)},
    {"%AddAnimSeq%entity%length", QD_COMMAND(AddAnimSeq)},
    {"%ExtractAnimSeq%entity%first_frame%last_frame%anim_seq=0", QD_COMMAND(ExtractAnimSeq)},
    {"%LoadAnimSeq%entity$file", QD_COMMAND(LoadAnimSeq)},
    {"%AnimSeq%entity", QD_COMMAND(AnimSeq)},
    {"#AnimTime%entity", QD_COMMAND(AnimTime)},
    {"%AnimLength%entity", QD_COMMAND(AnimLength)},
    {"%Animating%entity", QD_COMMAND(Animating)},
};

}  // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const SymbolEntry> animationSymbols() { return kAnimationSymbols; }

}  // namespace qd::commands::quendel3d
