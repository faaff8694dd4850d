// The 3D scene device on GL: small scenes drawn through gxScene into the back canvas and
// checked pixel by pixel against values worked out by hand from the lighting, fog,
// blending and texturing rules (each expected value is written as its formula).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gx/gl_context.h"
#include "gx/gxcanvas.h"
#include "gx/gxscene.h"

namespace {

constexpr int kSize = 64;

struct Rgb {
  int r, g, b;
};
// Channel value of a colour component 0..1 as the target holds it.
int c8(double v) { return int(std::lround(std::min(std::max(v, 0.0), 1.0) * 255)); }
Rgb rgb(double r, double g, double b) { return {c8(r), c8(g), c8(b)}; }
std::string str(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

std::unique_ptr<gxCanvas> makeCanvas(int w, int h, int flags, const PixelFormat& format = PixelFormat::xrgb8888()) {
  return std::make_unique<gxCanvas>(std::make_shared<gxSurface>(w, h, format), flags, nullptr);
}
// Fills a rectangle of the canvas with one ARGB colour.
void fill(gxCanvas& c, int x0, int y0, int x1, int y1, uint32_t argb) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) c.setPixelFast(x, y, argb);
}

// A camera transform: rows i, j, k, position.
struct Transform {
  float m[12];
};
const Transform kIdentity = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    gxGLContext::setAttributes();
    window_ = SDL_CreateWindow("scene", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    gl_ = gxGLContext::create(window_);
    ASSERT_NE(gl_, nullptr);
    back_ = makeCanvas(kSize, kSize, 0);
    scene_ = gxScene::create(gl_.get(), back_.get());
    ASSERT_NE(scene_, nullptr);
    mesh_ = scene_->createMesh(4, 2, 0);
  }
  void TearDown() override {
    scene_.reset();
    gl_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // A quad on the plane z from (x0, y0) to (x1, y1) in camera space, wound clockwise on
  // screen (or counter-clockwise), with one normal, colour and the usual (u, v) corners.
  void quad(float x0, float y0, float x1, float y1, float z, const float normal[3] = nullptr, uint32_t argb = 0xFFFFFFFF,
            bool clockwise = true, gxMesh* mesh = nullptr) {
    mesh = mesh ? mesh : mesh_;
    const float n[3] = {0, 0, -1};
    if (!normal) normal = n;
    const float corners[4][3] = {{x0, y1, z}, {x1, y1, z}, {x1, y0, z}, {x0, y0, z}};  // TL, TR, BR, BL
    const float uvs[4][2][2] = {{{0, 0}, {0, 0}}, {{1, 0}, {1, 0}}, {{1, 1}, {1, 1}}, {{0, 1}, {0, 1}}};
    mesh->lock(true);
    for (int i = 0; i < 4; ++i) mesh->setVertex(i, corners[i], normal, argb, uvs[i]);
    if (clockwise) {
      mesh->setTriangle(0, 0, 1, 2), mesh->setTriangle(1, 0, 2, 3);
    } else {
      mesh->setTriangle(0, 0, 2, 1), mesh->setTriangle(1, 0, 3, 2);
    }
    mesh->unlock();
  }
  // A frame with an orthographic camera 2 x 2 wide (x, y in -1..1), cleared to `clear`.
  void beginOrtho(Rgb clear = {0, 0, 0}, std::vector<gxLight*> lights = {}) {
    scene_->begin(lights);
    scene_->setViewport(0, 0, kSize, kSize);
    scene_->setOrthoProj(1, 1000, 2, 2);
    scene_->setViewMatrix(kIdentity.m);
    scene_->setWorldMatrix(nullptr);
    const float c[3] = {clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f};
    scene_->clear(c, 1, 1, true, true);
  }
  void draw(const gxRenderState& rs, gxMesh* mesh = nullptr) {
    scene_->setRenderState(rs);
    scene_->render(mesh ? mesh : mesh_, 0, 4, 0, 2);
  }
  Rgb pixel(int x, int y) const {
    const uint32_t argb = back_->format().readARGB(back_->surface().at(x, y));
    return {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)};
  }
  static bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  void expectPixel(int x, int y, Rgb expected, int tolerance, const std::string& what) {
    const Rgb got = pixel(x, y);
    EXPECT_TRUE(near(got, expected, tolerance)) << what << ": pixel (" << x << "," << y << ") is " << str(got)
                                                << ", expected " << str(expected);
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<gxGLContext> gl_;
  std::unique_ptr<gxCanvas> back_;
  std::unique_ptr<gxScene> scene_;
  gxMesh* mesh_ = nullptr;
};

gxRenderState brush(float r, float g, float b, int fx = 0, float alpha = 1, int blend = 0) {
  gxRenderState rs;
  rs.color[0] = r, rs.color[1] = g, rs.color[2] = b;
  rs.fx = fx, rs.alpha = alpha, rs.blend = blend;
  return rs;
}

// Lit colour of a quad facing the camera: ambient x material + sum of attenuated diffuse.
TEST_F(SceneTest, LightingFollowsAmbientDiffuseAttenuationAndFX) {
  const double root7 = std::sqrt(7.0);
  const struct {
    const char* what;
    float ambient[3], ambient2[3];
    int type;                // 0 no light
    float light[3], at[3];   // colour; direction (directional) or position (point)
    float range;             // 0: default attenuation
    gxRenderState rs;
    uint32_t vertex;
    Rgb expected;
  } cases[] = {
      {"ambient only", {0.2f, 0.4f, 0.6f}, {}, 0, {}, {}, 0, brush(1, 0.5f, 1), 0xFFFFFFFF,
       rgb(0.2 * 1, 0.4 * 0.5, 0.6 * 1)},
      {"directional at N.L 0.8", {0.1f, 0.1f, 0.1f}, {}, 1, {1, 1, 1}, {0, -0.6f, 0.8f}, 0, brush(1, 0.5f, 0.25f),
       0xFFFFFFFF, rgb(0.9 * 1, 0.9 * 0.5, 0.9 * 0.25)},
      {"directional half strength", {0, 0, 0}, {}, 1, {0.5f, 0.25f, 1}, {0, 0, 1}, 0, brush(1, 1, 0.5f), 0xFFFFFFFF,
       rgb(0.5, 0.25, 0.5)},
      // Point light on the quad's axis, 3 from every corner, N.L = sqrt(7)/3 at each;
      // range r makes the attenuation 1 / (d / r).
      {"point, range 6", {0, 0, 0}, {}, 2, {0.25f, 0.25f, 0.25f}, {0, 0, float(5 - root7)}, 6, brush(1, 1, 1),
       0xFFFFFFFF, rgb(0.25 * (6 / 3.0) * root7 / 3, 0.25 * 2 * root7 / 3, 0.25 * 2 * root7 / 3)},
      {"point, range 1.5", {0, 0, 0}, {}, 2, {1, 1, 1}, {0, 0, float(5 - root7)}, 1.5f, brush(1, 0.5f, 1), 0xFFFFFFFF,
       rgb(0.5 * root7 / 3, 0.5 * 0.5 * root7 / 3, 0.5 * root7 / 3)},
      {"point, default attenuation saturates", {0, 0, 0}, {}, 2, {0.1f, 0.1f, 0.1f}, {0, 0, float(5 - root7)}, 0,
       brush(1, 1, 1), 0xFFFFFFFF, rgb(1, 1, 1)},
      {"full bright ignores lights", {0, 0, 0}, {}, 1, {1, 1, 1}, {0, 0, 1}, 0, brush(1, 0.5f, 0.25f, kFxFullBright),
       0xFFFFFFFF, rgb(1, 0.5, 0.25)},
      {"vertex colours as diffuse and ambient", {1, 1, 1}, {}, 0, {}, {}, 0, brush(0.1f, 0.1f, 0.1f, kFxVertexColor),
       0xFF4080C0, {0x40, 0x80, 0xC0}},
      {"second ambient, directional lights off", {1, 1, 1}, {0.5f, 0.25f, 0}, 1, {1, 1, 1}, {0, 0, 1}, 0,
       brush(1, 1, 1, kFxAmbient2), 0xFFFFFFFF, rgb(0.5, 0.25, 0)},
      {"vertex colour as emissive", {0.25f, 0.25f, 0.25f}, {}, 0, {}, {}, 0,
       brush(1, 0.5f, 0, kFxEmissiveVertexColor), 0xFF402000, rgb(0x40 / 255.0 + 0.25, 0x20 / 255.0 + 0.125, 0)},
  };
  for (const auto& c : cases) {
    std::vector<gxLight*> lights;
    if (c.type) {
      gxLight* light = scene_->createLight(c.type);
      light->setColor(c.light);
      if (c.type == 1) light->setDirection(c.at);
      if (c.type == 2) light->setPosition(c.at);
      if (c.range) light->setRange(c.range);
      lights.push_back(light);
    }
    scene_->setAmbient(c.ambient);
    scene_->setAmbient2(c.ambient2);
    quad(-1, -1, 1, 1, 5, nullptr, c.vertex);
    beginOrtho({0, 0, 0}, lights);
    draw(c.rs);
    scene_->end();
    expectPixel(32, 32, c.expected, 2, c.what);
    for (gxLight* light : lights) scene_->freeLight(light);
  }
}

// A spot light on the quad's axis, 3 from every corner (angle acos(sqrt(7)/3) = 28.1
// degrees off its axis), cone 0..120 degrees: the device's falloff there is
// (cos 28.1 - cos 60) / (cos 0 - cos 60); GL's cone (documented) matches it within a
// unit. Turned away, it lights nothing.
TEST_F(SceneTest, SpotLightsFallOffInsideTheirConeAndNotBehind) {
  const double pi = 3.14159265358979, root7 = std::sqrt(7.0), cosine = root7 / 3;
  const double falloff = (cosine - std::cos(pi / 3)) / (1 - std::cos(pi / 3));
  const struct {
    float direction[3];
    Rgb expected;
  } cases[] = {
      {{0, 0, 1}, rgb(0.25 * 2 * cosine * falloff, 0.25 * 2 * cosine * falloff, 0.25 * 2 * cosine * falloff)},
      {{0, 0, -1}, {0, 0, 0}},
  };
  const float black[3] = {0, 0, 0}, colour[3] = {0.25f, 0.25f, 0.25f}, at[3] = {0, 0, float(5 - root7)};
  for (const auto& c : cases) {
    gxLight* spot = scene_->createLight(gxLight::kSpot);
    spot->setColor(colour);
    spot->setPosition(at);
    spot->setDirection(c.direction);
    spot->setRange(6);
    spot->setConeAngles(0, float(2 * pi / 3));
    scene_->setAmbient(black);
    quad(-1, -1, 1, 1, 5);
    beginOrtho({0, 0, 0}, {spot});
    draw(brush(1, 1, 1));
    scene_->end();
    expectPixel(32, 32, c.expected, 2, "spot light");
    scene_->freeLight(spot);
  }
}

TEST_F(SceneTest, FogIsLinearInDepthUnlessTheBrushSaysNoFog) {
  const float red[3] = {1, 0, 0};
  const struct {
    float z, fogNear, fogFar;
    int fx;
    Rgb expected;
  } cases[] = {
      {50, 0, 100, 0, rgb(1, 0.5, 0.5)},                 // f = (100 - 50) / 100
      {25, 0, 100, 0, rgb(1, 0.75, 0.75)},               // f = 0.75
      {150, 0, 100, 0, rgb(1, 0, 0)},                    // beyond far: all fog
      {20, 10, 50, 0, rgb(1, 30 / 40.0, 30 / 40.0)},     // f = (50 - 20) / (50 - 10)
      {50, 0, 100, kFxNoFog, rgb(1, 1, 1)},
  };
  for (const auto& c : cases) {
    quad(-1, -1, 1, 1, c.z);
    beginOrtho();
    scene_->setFogColor(red);
    scene_->setFogRange(c.fogNear, c.fogFar);
    scene_->setFogMode(1);
    draw(brush(1, 1, 1, kFxFullBright | c.fx));
    scene_->end();
    scene_->setFogMode(0);
    expectPixel(32, 32, c.expected, 2, "fog at z " + std::to_string(c.z));
  }
}

TEST_F(SceneTest, BlendsMixWithWhatIsThere) {
  const struct {
    const char* what;
    Rgb background;
    gxRenderState rs;
    Rgb expected;
  } cases[] = {
      {"alpha 0.25 over blue", {0, 0, 255}, brush(1, 0, 0, kFxFullBright, 0.25f, kBlendAlpha), rgb(0.25, 0, 0.75)},
      {"multiply", {128, 128, 128}, brush(1, 0.5f, 0, kFxFullBright, 1, kBlendMultiply),
       rgb(128 / 255.0, 0.5 * 128 / 255.0, 0)},
      {"add", {64, 64, 64}, brush(0.5f, 0.5f, 0.5f, kFxFullBright, 1, kBlendAdd), rgb(64 / 255.0 + 0.5, 64 / 255.0 + 0.5, 64 / 255.0 + 0.5)},
      {"opaque", {64, 64, 64}, brush(0.5f, 0.5f, 0.5f, kFxFullBright, 0.25f, kBlendOpaque), rgb(0.5, 0.5, 0.5)},
  };
  for (const auto& c : cases) {
    quad(-1, -1, 1, 1, 5);
    beginOrtho(c.background);
    draw(c.rs);
    scene_->end();
    expectPixel(32, 32, c.expected, 2, c.what);
  }
}

// Texture helpers: a canvas in ARGB with the texture flags.
std::unique_ptr<gxCanvas> solidTexture(uint32_t argb, int flags) {
  auto t = makeCanvas(16, 16, flags | 0x10000, PixelFormat::argb8888());
  fill(*t, 0, 0, 16, 16, argb);
  return t;
}

TEST_F(SceneTest, AlphaTestDropsTexelsAtOrBelowHalfTheBrushAlpha) {
  // Left half opaque white, right half alpha 0x80 (not above 128): masked texture.
  auto texture = makeCanvas(16, 16, kTexColor | kTexAlpha | kTexMasked | 0x10000, PixelFormat::argb8888());
  fill(*texture, 0, 0, 8, 16, 0xFFFFFFFF);
  fill(*texture, 8, 0, 16, 16, 0x80FFFFFF);
  quad(-1, -1, 1, 1, 5);
  gxRenderState rs = brush(1, 1, 1, kFxFullBright | kFxAlphaTest);
  rs.layers[0] = {texture.get(), nullptr, kTexBlendMultiply, 0, 1};
  beginOrtho({0, 0, 255});
  draw(rs);
  scene_->end();
  expectPixel(8, 32, {255, 255, 255}, 1, "opaque texel");
  expectPixel(56, 32, {0, 0, 255}, 0, "texel alpha 128 fails the test");
  // Forced alpha sets the reference to 0: every texel with alpha passes.
  rs.fx |= kFxForceAlpha;
  beginOrtho({0, 0, 255});
  draw(rs);
  scene_->end();
  expectPixel(56, 32, {255, 255, 255}, 1, "reference 0");
}

TEST_F(SceneTest, EveryTextureBlendCombinesTextureAndColour) {
  const double a = 0x40 / 255.0;  // the texture's alpha in the alpha blend
  const double t[3] = {0x80 / 255.0, 0x40 / 255.0, 0xC0 / 255.0};
  const double c[3] = {1, 0.5, 0.75};
  auto dot3 = [&](const double* x, const double* y) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += (x[i] - 0.5) * (y[i] - 0.5);
    return 4 * sum;
  };
  const double n[3] = {0xC0 / 255.0, 0x80 / 255.0, 0x80 / 255.0};  // a "normal map" texel
  const struct {
    const char* what;
    int blend;
    uint32_t texel;
    int flags;
    Rgb expected;
  } cases[] = {
      {"multiply", kTexBlendMultiply, 0xFF8040C0, kTexColor, rgb(t[0] * c[0], t[1] * c[1], t[2] * c[2])},
      {"add", kTexBlendAdd, 0xFF8040C0, kTexColor, rgb(t[0] + c[0], t[1] + c[1], t[2] + c[2])},
      {"alpha", kTexBlendAlpha, 0x408040C0, kTexColor | kTexAlpha,
       rgb(t[0] * a + c[0] * (1 - a), t[1] * a + c[1] * (1 - a), t[2] * a + c[2] * (1 - a))},
      {"multiply 2", kTexBlendMultiply2, 0xFF8040C0, kTexColor,
       rgb(2 * t[0] * c[0], 2 * t[1] * c[1], 2 * t[2] * c[2])},
      {"dot3", kTexBlendDot3, 0xFFC08080, kTexColor, rgb(dot3(n, c), dot3(n, c), dot3(n, c))},
  };
  for (const auto& k : cases) {
    auto texture = solidTexture(k.texel, k.flags);
    quad(-1, -1, 1, 1, 5);
    gxRenderState rs = brush(float(c[0]), float(c[1]), float(c[2]), kFxFullBright);
    rs.layers[0] = {texture.get(), nullptr, k.blend, 0, 1};
    beginOrtho();
    draw(rs);
    scene_->end();
    expectPixel(32, 32, k.expected, 3, k.what);
    scene_->releaseCanvas(texture.get());
  }
}

TEST_F(SceneTest, TwoLayersInOneStageEachOrInTwoPasses) {
  auto first = solidTexture(0xFF808080, kTexColor);
  auto second = solidTexture(0xFF204000, kTexColor);
  const double g = 0x80 / 255.0;
  const Rgb expected = rgb(1 * g + 0x20 / 255.0, 0.5 * g + 0x40 / 255.0, 0.25 * g);  // (T0 x C) + T1
  gxRenderState rs = brush(1, 0.5f, 0.25f, kFxFullBright);
  rs.layers[0] = {first.get(), nullptr, kTexBlendMultiply, 0, 1};
  rs.layers[1] = {second.get(), nullptr, kTexBlendAdd, 0, 1};
  quad(-1, -1, 1, 1, 5);
  for (bool multiTexture : {true, false}) {
    scene_->setHWMultiTex(multiTexture);
    EXPECT_EQ(scene_->getMaxTextures() > 1, multiTexture);
    beginOrtho();
    draw(rs);
    scene_->end();
    expectPixel(32, 32, expected, 3, multiTexture ? "two stages" : "two passes");
    EXPECT_EQ(scene_->getTrisRendered(), multiTexture ? 2 : 4) << "an extra pass counts its triangles again";
  }
}

// Texture 64 x 64: left half red, right half green; top half of the green side blue.
std::unique_ptr<gxCanvas> halvesTexture(int flags) {
  auto t = makeCanvas(64, 64, flags | kTexColor | 0x10000, PixelFormat::argb8888());
  fill(*t, 0, 0, 32, 64, 0xFFFF0000);
  fill(*t, 32, 0, 64, 32, 0xFF0000FF);
  fill(*t, 32, 32, 64, 64, 0xFF00FF00);
  return t;
}

TEST_F(SceneTest, TextureMatricesMoveAndScaleCoordinates) {
  auto texture = halvesTexture(0);
  // Rows i, j, k, position: u' = u i.x + v j.x + k.x + p.x; v' likewise.
  const float shift[12] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0, 0};
  const float twice[12] = {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  const float swap[12] = {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};  // u' = v, v' = u
  const struct {
    const char* what;
    const float* matrix;
    int x, y;
    Rgb expected;
  } cases[] = {
      {"none, left", nullptr, 16, 48, {255, 0, 0}},
      {"none, right bottom", nullptr, 48, 48, {0, 255, 0}},
      {"shift u by a half", shift, 16, 48, {0, 255, 0}},
      {"shift u, right wraps to the left", shift, 48, 48, {255, 0, 0}},
      {"u twice: u 0.63 reads 0.26", twice, 40, 48, {255, 0, 0}},
      {"u and v swapped", swap, 48, 16, {255, 0, 0}},
      {"u and v swapped, bottom left", swap, 16, 48, {0, 0, 255}},
  };
  for (const auto& c : cases) {
    quad(-1, -1, 1, 1, 5);
    gxRenderState rs = brush(1, 1, 1, kFxFullBright);
    rs.layers[0] = {texture.get(), c.matrix, kTexBlendMultiply, 0, 1};
    beginOrtho();
    draw(rs);
    scene_->end();
    expectPixel(c.x, c.y, c.expected, 2, c.what);
  }
}

TEST_F(SceneTest, SecondCoordinateSetAndCanvasChangesReachTheTexture) {
  auto texture = halvesTexture(0);
  // Set 1 holds u mirrored.
  gxMesh* mesh = scene_->createMesh(4, 2, 0);
  const float n[3] = {0, 0, -1};
  const float corners[4][3] = {{-1, 1, 5}, {1, 1, 5}, {1, -1, 5}, {-1, -1, 5}};
  const float uvs[4][2][2] = {{{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}, {{1, 1}, {0, 1}}, {{0, 1}, {1, 1}}};
  mesh->lock(true);
  for (int i = 0; i < 4; ++i) mesh->setVertex(i, corners[i], n, 0xFFFFFFFF, uvs[i]);
  mesh->setTriangle(0, 0, 1, 2), mesh->setTriangle(1, 0, 2, 3);
  mesh->unlock();
  gxRenderState rs = brush(1, 1, 1, kFxFullBright);
  rs.layers[0] = {texture.get(), nullptr, kTexBlendMultiply, 1, 1};
  beginOrtho();
  draw(rs, mesh);
  scene_->end();
  expectPixel(48, 48, {255, 0, 0}, 2, "set 1 reads u mirrored");
  // Drawing into the texture's canvas moves its change counter: the next frame shows it.
  fill(*texture, 0, 0, 32, 64, 0xFFFFFF00);
  beginOrtho();
  draw(rs, mesh);
  scene_->end();
  expectPixel(48, 48, {255, 255, 0}, 2, "the texture follows its canvas");
}

TEST_F(SceneTest, SphereMapTakesCameraSpaceNormalsNotVertexCoordinates) {
  auto texture = halvesTexture(kTexSphereMap);
  // u = 0.5 + 0.5 nx, v = 0.5 - 0.5 ny; the vertices' (u, v) play no part.
  const struct {
    float normal[3];
    Rgb expected;
  } cases[] = {
      {{-0.6f, 0.6f, -0.52915f}, {255, 0, 0}},  // u 0.2, v 0.2
      {{0.6f, 0.6f, -0.52915f}, {0, 0, 255}},   // u 0.8, v 0.2
      {{0.6f, -0.6f, -0.52915f}, {0, 255, 0}},  // u 0.8, v 0.8
  };
  for (const auto& c : cases) {
    quad(-1, -1, 1, 1, 5, c.normal);
    gxRenderState rs = brush(1, 1, 1, kFxFullBright);
    rs.layers[0] = {texture.get(), nullptr, kTexBlendMultiply, 0, 1};
    beginOrtho();
    draw(rs);
    scene_->end();
    // Every pixel shows the one texel, whatever the vertex coordinates.
    expectPixel(8, 8, c.expected, 2, "sphere map, top left");
    expectPixel(56, 56, c.expected, 2, "sphere map, bottom right");
  }
}

TEST_F(SceneTest, CubeMapLooksUpWorldDirectionsThroughTheView) {
  // Faces side by side: -X, +Z, +X, -Z, +Y, -Y.
  const uint32_t faces[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
  auto cube = makeCanvas(6 * 8, 8, kTexColor | kTexCubeMap | 0x10000, PixelFormat::argb8888());
  for (int f = 0; f < 6; ++f) fill(*cube, f * 8, 0, f * 8 + 8, 8, faces[f]);
  auto face = [&](int f) { return Rgb{int(faces[f] >> 16 & 255), int(faces[f] >> 8 & 255), int(faces[f] & 255)}; };
  // A camera looking along world +x (rows i, j, k, position) and its inverse, the view.
  const float view[12] = {0, 0, 1, 0, 1, 0, -1, 0, 0, 0, 0, 0};
  const float worldNormal[3] = {-1, 0, 0};  // the quad at x = 5 faces the camera
  const struct {
    const char* what;
    int mode;
    const float* view;
    Rgb expected;
  } cases[] = {
      {"normal, identity view: -z", 2, kIdentity.m, face(3)},
      {"normal, turned view: world -x", 2, view, face(0)},
      {"normal kept in camera space: -z", 6, view, face(3)},
  };
  for (const auto& c : cases) {
    if (c.view == kIdentity.m) {
      quad(-1, -1, 1, 1, 5);
    } else {
      // Screen right is world -z for this camera.
      const float corners[4][3] = {{5, 1, 1}, {5, 1, -1}, {5, -1, -1}, {5, -1, 1}};
      const float uv[2][2] = {};
      mesh_->lock(true);
      for (int i = 0; i < 4; ++i) mesh_->setVertex(i, corners[i], worldNormal, 0xFFFFFFFF, uv);
      mesh_->setTriangle(0, 0, 1, 2), mesh_->setTriangle(1, 0, 2, 3);
      mesh_->unlock();
    }
    beginOrtho();
    scene_->setViewMatrix(c.view);
    gxRenderState rs = brush(1, 1, 1, kFxFullBright);
    rs.layers[0] = {cube.get(), nullptr, kTexBlendMultiply, 0, c.mode};
    draw(rs);
    scene_->end();
    expectPixel(32, 32, c.expected, 2, c.what);
  }
}

TEST_F(SceneTest, ZModesDecideWhatTheNearerQuadHides) {
  gxMesh* far = scene_->createMesh(4, 2, 0);
  quad(-1, -1, 1, 1, 10, nullptr, 0xFFFFFFFF, true, far);
  quad(-1, -1, 1, 1, 5);
  const struct {
    int nearMode, farMode;
    Rgb expected;
  } cases[] = {
      {0, 0, {0, 255, 0}},  // the near quad's depth hides the far one
      {0, 1, {255, 0, 0}},  // no test: the far one is drawn over
      {2, 0, {255, 0, 0}},  // tested but not written: nothing to hide it
      {1, 0, {255, 0, 0}},
  };
  for (const auto& c : cases) {
    beginOrtho();
    scene_->setZMode(c.nearMode);
    draw(brush(0, 1, 0, kFxFullBright));
    scene_->setZMode(c.farMode);
    draw(brush(1, 0, 0, kFxFullBright), far);
    scene_->end();
    scene_->setZMode(0);
    expectPixel(32, 32, c.expected, 0, "z modes " + std::to_string(c.nearMode) + ", " + std::to_string(c.farMode));
  }
}

TEST_F(SceneTest, CullingDropsCounterClockwiseFacesUnlessFlippedOrTwoSided) {
  const struct {
    bool clockwise, flipped;
    int fx;
    bool drawn;
  } cases[] = {
      {true, false, 0, true},   {false, false, 0, false},        {false, true, 0, true},
      {true, true, 0, false},   {false, false, kFxNoCull, true}, {true, true, kFxNoCull, true},
  };
  for (const auto& c : cases) {
    quad(-1, -1, 1, 1, 5, nullptr, 0xFFFFFFFF, c.clockwise);
    scene_->setFlippedTris(c.flipped);
    beginOrtho();
    draw(brush(1, 1, 1, kFxFullBright | c.fx));
    scene_->end();
    expectPixel(32, 32, c.drawn ? Rgb{255, 255, 255} : Rgb{0, 0, 0}, 0,
                std::string(c.clockwise ? "clockwise" : "counter-clockwise") + (c.flipped ? ", flipped" : "") +
                    (c.fx ? ", no culling" : ""));
  }
  scene_->setFlippedTris(false);
}

TEST_F(SceneTest, WireframeDrawsEdgesOnly) {
  quad(-0.5f, -0.5f, 0.5f, 0.5f, 5);
  scene_->setWireframe(true);
  beginOrtho();
  draw(brush(1, 1, 1, kFxFullBright));
  scene_->end();
  int lit = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) lit += pixel(x, y).r > 128;
  EXPECT_GT(lit, 4 * 28) << "the four edges";
  EXPECT_LT(lit, 6 * 34) << "edges and the diagonal only";
  expectPixel(24, 40, {0, 0, 0}, 0, "inside a triangle");
  expectPixel(32, 52, {0, 0, 0}, 0, "below the quad");
  scene_->setWireframe(false);
  beginOrtho();
  draw(brush(1, 1, 1, kFxFullBright));
  scene_->end();
  expectPixel(24, 40, {255, 255, 255}, 0, "solid again");
}

TEST_F(SceneTest, ViewportAndProjectionsPlaceThePicture) {
  const float blue[3] = {0, 0, 1};
  // Perspective, 2 x 2 at near 1 (90 degrees): x = +-2 at depth 4 lands at 16 and 48.
  // Orthographic 4 x 4: x = +-1 lands at 16 and 48 at any depth.
  const struct {
    const char* what;
    bool perspective;
    float w, z, farZ;
    bool drawn;
  } cases[] = {
      {"perspective", true, 2, 4, 1000, true},
      {"orthographic", false, 4, 50, 1000, true},
      {"beyond the far plane", true, 2, 4, 3.5f, false},
  };
  for (const auto& c : cases) {
    const float half = c.perspective ? 2 : 1;
    quad(-half, -half, half, half, c.z);
    scene_->begin({});
    scene_->setViewport(0, 0, kSize, kSize);
    scene_->setViewMatrix(nullptr);
    scene_->setWorldMatrix(nullptr);
    if (c.perspective) {
      scene_->setPerspProj(1, c.farZ, c.w, c.w);
    } else {
      scene_->setOrthoProj(1, c.farZ, c.w, c.w);
    }
    scene_->clear(blue, 1, 1, true, true);
    draw(brush(1, 1, 1, kFxFullBright));
    scene_->end();
    const Rgb white{255, 255, 255}, bg{0, 0, 255};
    expectPixel(17, 32, c.drawn ? white : bg, 0, std::string(c.what) + ", just inside the left edge");
    expectPixel(46, 17, c.drawn ? white : bg, 0, std::string(c.what) + ", just inside the top right");
    expectPixel(14, 32, bg, 0, std::string(c.what) + ", left of it");
    expectPixel(32, 49, bg, 0, std::string(c.what) + ", below it");
  }

  // A viewport draws and clears only its rectangle; the rest keeps the canvas.
  fill(*back_, 0, 0, kSize, kSize, 0xFF102030);
  quad(-1, -1, 1, 1, 5);
  scene_->begin({});
  scene_->setViewport(16, 8, 32, 16);
  scene_->setOrthoProj(1, 1000, 2, 2);
  scene_->clear(blue, 1, 1, true, true);
  draw(brush(1, 0, 0, kFxFullBright));
  scene_->end();
  expectPixel(16, 8, {255, 0, 0}, 0, "viewport, top left");
  expectPixel(47, 23, {255, 0, 0}, 0, "viewport, bottom right");
  expectPixel(15, 8, {0x10, 0x20, 0x30}, 0, "left of the viewport keeps the canvas");
  expectPixel(32, 24, {0x10, 0x20, 0x30}, 0, "below the viewport keeps the canvas");
}

TEST_F(SceneTest, StatesReachGLOnlyWhenTheyChange) {
  auto texture = solidTexture(0xFF808080, kTexColor);
  gxRenderState rs = brush(1, 0.5f, 0.25f, kFxVertexColor | kFxFullBright);
  rs.layers[0] = {texture.get(), nullptr, kTexBlendMultiply, 0, 1};
  const float grey[3] = {0.5f, 0.5f, 0.5f};
  quad(-1, -1, 1, 1, 5, nullptr, 0xFF00FF00);
  beginOrtho();
  scene_->setRenderState(rs);
  scene_->setFogColor(grey);
  scene_->setZMode(2);
  scene_->setWireframe(false);
  scene_->render(mesh_, 0, 4, 0, 2);

  const uint64_t before = scene_->stateCalls();
  scene_->setRenderState(rs);  // the same again: nothing to send
  scene_->setFogColor(grey);
  scene_->setZMode(2);
  scene_->setWireframe(false);
  scene_->setViewport(0, 0, kSize, kSize);
  scene_->setOrthoProj(1, 1000, 2, 2);
  scene_->setWorldMatrix(nullptr);
  scene_->render(mesh_, 0, 4, 0, 2);
  EXPECT_EQ(scene_->stateCalls(), before) << "repeated states were sent again";

  scene_->setWireframe(true);
  EXPECT_EQ(scene_->stateCalls(), before + 1) << "one state, one call";
  scene_->setWireframe(false);
  gxRenderState brighter = rs;
  brighter.color[0] = 0.75f;  // material only: diffuse, ambient, specular, emission, power
  scene_->setRenderState(brighter);
  EXPECT_EQ(scene_->stateCalls(), before + 2 + 5);
  scene_->end();

  // The states the caches hold are the ones in effect: after a 2D present (which sets
  // GL state of its own) the next frame still draws with vertex colours through the
  // texture, at the right place.
  gl_->present(back_->surface(), nullptr, 0, 0, kSize, kSize);
  scene_->setZMode(0);
  beginOrtho();
  draw(rs);
  scene_->end();
  expectPixel(32, 32, rgb(0, 0x80 / 255.0, 0), 2, "vertex colour x texture after a present");
}

TEST_F(SceneTest, BadRangesNeverReachOutsideTheMesh) {
  quad(-1, -1, 1, 1, 5);
  mesh_->setTriangle(5, 0, 1, 2);       // no such triangle: ignored
  mesh_->setVertex(-1, gxVertex{});     // no such vertex: ignored
  beginOrtho();
  scene_->setRenderState(brush(1, 1, 1, kFxFullBright));
  scene_->render(mesh_, 0, 4, 1, 50);   // clipped to the last triangle
  scene_->render(mesh_, 2, 4, 0, 2);    // indices counted from vertex 2 would pass the end: skipped
  scene_->render(nullptr, 0, 4, 0, 2);  // not a mesh of this scene
  scene_->end();
  EXPECT_EQ(scene_->getTrisRendered(), 1);
  expectPixel(8, 56, {255, 255, 255}, 0, "the second triangle (bottom left)");
  expectPixel(56, 8, {0, 0, 0}, 0, "not the first");
}

}  // namespace
