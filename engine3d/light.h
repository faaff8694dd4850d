// Light: an Object that carries a device light (1 directional, 2 point, 3 spot). It
// shines along its own +z axis from its position; each RenderWorld puts its render
// transform into the device light.
#pragma once

#include "entity.h"
#include "gx/gxlight.h"

namespace e3d {

class Light : public Object {
 public:
  Light(World& world, int type);
  ~Light() override;
  Light* asLight() override { return this; }

  // Null when the world has no scene device (engine tests without a display).
  gxLight* device() const { return device_; }
  // The tween step, then position := the render position and direction := the render
  // transform's k axis as it stands (not normalised).
  bool beginRender(float tween) override;

 private:
  gxLight* device_;
};

}  // namespace e3d
