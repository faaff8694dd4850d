/*
 * Creates the device light through the world's scene when built, frees it on destruction while a
 * scene still exists, and copies the render transform into it on each render.
 */
#include "light.h"

#include "gx/gxscene.h"
#include "world.h"

namespace e3d {

Light::Light(World& world, int type) : Object(world), device_(world.scene() ? world.scene()->createLight(type) : nullptr) {}

Light::~Light() {
  if (device_ && world().scene()) world().scene()->freeLight(device_);
}

bool Light::beginRender(float tween) {
  Object::beginRender(tween);
  if (device_) {
    const Transform& t = renderTransform();
    const float position[3] = {t.v.x, t.v.y, t.v.z}, direction[3] = {t.m.k.x, t.m.k.y, t.m.k.z};
    device_->setPosition(position);
    device_->setDirection(direction);
  }
  return true;
}

}  // namespace e3d
