// Mirrors: while one is visible, every camera first draws the world reflected in the
// mirror's plane y = 0 (render_pass.cpp), then directly, into the same viewport and
// without clearing between. The reflected pass is not clipped to any area: a mirror is
// seen through whatever is drawn over its place (a half-transparent floor, say).
#pragma once

#include "entity.h"

namespace e3d {

class Mirror : public Object {
 public:
  explicit Mirror(World& world) : Object(world) {}
  Entity* clone() const override { return new Mirror(*this); }
  Mirror* asMirror() override { return this; }

  // The transform that reflects world space in the mirror's plane, as it is drawn this
  // frame: render transform · diag(1, -1, 1) · its inverse.
  Transform reflection() const;

 protected:
  Mirror(const Mirror& other) = default;
};

}  // namespace e3d
