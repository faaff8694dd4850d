// Lights: the gxLight record and how the scene hands the frame's lights to GL's eight.
// The light record keeps the device's own values (full cone angles, attenuation
// coefficients, the direction the light travels); GL wants the direction towards a
// directional light, half cone angles in degrees and a spot exponent.
#include <algorithm>
#include <cmath>

#include "scene_gl.h"

gxLight::gxLight(int type) : type_(type) {}

void gxLight::setColor(const float rgb[3]) {
  diffuse_[0] = rgb[0], diffuse_[1] = rgb[1], diffuse_[2] = rgb[2];
  ++version_;
}

void gxLight::setRange(float range) {
  attenuation_[1] = 1.0f / range;
  ++version_;
}

void gxLight::setPosition(const float p[3]) {
  if (p[0] == position_[0] && p[1] == position_[1] && p[2] == position_[2]) return;
  position_[0] = p[0], position_[1] = p[1], position_[2] = p[2];
  ++version_;
}

void gxLight::setDirection(const float d[3]) {
  if (d[0] == direction_[0] && d[1] == direction_[1] && d[2] == direction_[2]) return;
  direction_[0] = d[0], direction_[1] = d[1], direction_[2] = d[2];
  ++version_;
}

void gxLight::setConeAngles(float inner, float outer) {
  theta_ = inner, phi_ = outer;
  ++version_;
}

namespace {

void normalised(const float in[3], float out[3]) {
  const float length = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
  const float s = length > 0 && std::isfinite(length) ? 1 / length : 0;
  out[0] = in[0] * s, out[1] = in[1] * s, out[2] = in[2] * s;
}

// GL's cone is cos(angle)^exponent up to a cut-off; the device's falls linearly in the
// cosine from the inner half-angle (full) to the outer one (dark). The cut-off is the
// outer half-angle and the exponent makes both agree half-way between the two.
void spotCone(float theta, float phi, float& cutoffDegrees, float& exponent) {
  const float pi = 3.1415927f;
  const float inner = std::clamp(theta * 0.5f, 0.0f, pi / 2), outer = std::clamp(phi * 0.5f, inner, pi);
  if (outer > pi / 2) {  // GL cuts off at 90 degrees at most
    cutoffDegrees = 180, exponent = 0;
    return;
  }
  cutoffDegrees = outer * (180 / pi);
  const float middle = (inner + outer) * 0.5f;
  const float span = std::cos(inner) - std::cos(outer);
  const float rho = span > 1e-6f ? (std::cos(middle) - std::cos(outer)) / span : 1;
  const float c = std::cos(middle);
  exponent = rho > 0 && rho < 1 && c < 1 ? std::clamp(std::log(rho) / std::log(c), 0.0f, 128.0f) : 0;
}

}  // namespace

// Colours, attenuation and cone of every slot whose light or record changed.
void gxScene::applyLightEnables() {
  const bool fullBright = fx_ & kFxFullBright, ambient2 = fx_ & kFxAmbient2;
  for (int i = 0; i < kMaxLights; ++i) {
    const gxLight* light = frameLights_[i];
    const bool on = light && !fullBright && !(ambient2 && light->type() == gxLight::kDirectional);
    setState(kLightEnable0 + i, on);
  }
}

void gxScene::applyLightPositions() {
  // GL takes positions in eye space through the current modelview: the view alone.
  float m[16];
  gxSceneMatrices::viewOnly(view_, m);
  setState(kMatrixMode, GL_MODELVIEW);
  glLoadMatrixf(m);
  ++stateCalls_;
  for (int i = 0; i < kMaxLights; ++i) {
    const gxLight* light = frameLights_[i];
    if (!light) continue;
    const GLenum id = GL_LIGHT0 + GLenum(i);
    if (frameLightVersions_[i] != light->version()) {
      frameLightVersions_[i] = light->version();
      const float black[4] = {0, 0, 0, 1};
      glLightfv(id, GL_AMBIENT, black);
      glLightfv(id, GL_DIFFUSE, light->diffuse());
      glLightfv(id, GL_SPECULAR, light->specular());
      const bool positional = light->type() != gxLight::kDirectional;
      glLightf(id, GL_CONSTANT_ATTENUATION, positional ? light->attenuation(0) : 1);
      glLightf(id, GL_LINEAR_ATTENUATION, positional ? light->attenuation(1) : 0);
      glLightf(id, GL_QUADRATIC_ATTENUATION, positional ? light->attenuation(2) : 0);
      float cutoff = 180, exponent = 0;
      if (light->type() == gxLight::kSpot) spotCone(light->theta(), light->phi(), cutoff, exponent);
      glLightf(id, GL_SPOT_CUTOFF, cutoff);
      glLightf(id, GL_SPOT_EXPONENT, exponent);
      stateCalls_ += 8;
    }
    float direction[3];
    normalised(light->direction(), direction);
    if (light->type() == gxLight::kDirectional) {
      const float towards[4] = {-direction[0], -direction[1], -direction[2], 0};
      glLightfv(id, GL_POSITION, towards);
    } else {
      const float* p = light->position();
      const float at[4] = {p[0], p[1], p[2], 1};
      glLightfv(id, GL_POSITION, at);
      glLightfv(id, GL_SPOT_DIRECTION, direction);
      ++stateCalls_;
    }
    ++stateCalls_;
  }
  lightPositionsValid_ = true;
  modelViewValid_ = false;
}

gxLight* gxScene::createLight(int type) {
  if (type < gxLight::kDirectional || type > gxLight::kSpot) type = gxLight::kDirectional;
  gxLight* light = new gxLight(type);
  lights_.insert(light);
  return light;
}

void gxScene::freeLight(gxLight* light) {
  if (!lights_.erase(light)) return;
  for (int i = 0; i < kMaxLights; ++i)
    if (frameLights_[i] == light) {
      frameLights_[i] = nullptr;
      setState(kLightEnable0 + i, 0);
    }
  delete light;
}
