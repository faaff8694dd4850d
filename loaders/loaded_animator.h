// The animator a loader gives a model: over `objects` (the owner first), with one
// sequence of `length` frames made of the keys the objects were loaded with.
#pragma once

#include <memory>
#include <vector>

#include "engine3d/animation.h"
#include "engine3d/entity.h"

namespace loaders {

inline void giveLoadedAnimator(e3d::Object& owner, const std::vector<e3d::Object*>& objects, int length) {
  owner.setAnimator(std::make_unique<e3d::Animator>(objects));
  owner.animator()->addSequence(length, false);
}

}  // namespace loaders
