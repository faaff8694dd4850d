// Lights and the ambient light. Colour components are 0..255 here and 0..1 in the
// device; angles are degrees here and radians in the device.
#include "core/errors.h"
#include "gx/gxscene.h"
#include "quendel3d_module.h"

namespace qd::commands::quendel3d {
namespace {

// Clamped into lo..hi, NaN to lo.
float clampAngle(float v, float lo, float hi) { return !(v > lo) ? lo : v > hi ? hi : v; }

// Calls world() before parentArg, so a missing 3D mode is reported before a bad parent handle. A
// parent of 0 leaves the light at the root, and the handle it returns comes from registerEntity.
int CreateLight(int type, int parent) {
  e3d::World& w = world();
  e3d::Entity* p = parentArg(parent);
  return registerEntity(new e3d::Light(w, type), p);
}

// colorComponents turns the 0..255 arguments into the device's 0..1 range; 255 becomes about 1.0.
// If the light has no device, the colour is dropped without an error.
void LightColor(int light, float r, float g, float b) {
  float rgb[3];
  colorComponents(rgb, r, g, b);
  if (gxLight* device = lightArg(light)->device()) device->setColor(rgb);
}

void LightRange(int light, float range) {
  if (gxLight* device = lightArg(light)->device()) device->setRange(range);
}

// lightArg runs first, so a bad handle raises before any angle is converted. The inner angle is
// clamped to 0..π, and the outer one is clamped to inner..π, so outer never ends up below inner.
// For example, inner 30° and outer 20° both become about 0.5236 rad.
void LightConeAngles(int light, float inner, float outer) {
  gxLight* device = lightArg(light)->device();
  inner = clampAngle(inner * e3d::kDegToRad, 0, e3d::kPi);
  outer = clampAngle(outer * e3d::kDegToRad, inner, e3d::kPi);
  if (device) device->setConeAngles(inner, outer);
}

// If the open world has no scene device, the ambient colour is not applied.
void AmbientLight(float r, float g, float b) {
  e3d::World& w = world();
  float rgb[3];
  colorComponents(rgb, r, g, b);
  if (w.scene()) w.scene()->setAmbient(rgb);
}

// The prefixes match the function types: % for int, # for float, $ for string, and no prefix for
// no result; =n gives a default.
const SymbolEntry kSymbols[] = {
    {"%CreateLight%type=1%parent=0", QD_COMMAND(CreateLight)},
    {"LightColor%light#red#green#blue", QD_COMMAND(LightColor)},
    {"LightRange%light#range", QD_COMMAND(LightRange)},
    {"LightConeAngles%light#inner_angle#outer_angle", QD_COMMAND(LightConeAngles)},
    {"AmbientLight#red#green#blue", QD_COMMAND(AmbientLight)},
};

}  // namespace

std::span<const SymbolEntry> lightSymbols() { return kSymbols; }

}  // namespace qd::commands::quendel3d
