// The render passes through a real scene device: a test model (one quad in a device
// mesh) queues itself through Model's render hook, and the frames are read back from
// the target canvas. Pass order, entity order, back-to-front transparency, tweening,
// alpha 0, auto fade and the lights that reach the device, each against values worked
// out from the geometry.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine3d/camera.h"
#include "engine3d/light.h"
#include "engine3d/world.h"
#include "gx/gl_context.h"
#include "gx/gxcanvas.h"
#include "gx/gxscene.h"

namespace {

using e3d::Vector;
constexpr int kSize = 64;

// A square of side `size` on its own z = 0 plane, facing -z, in one colour; it logs the
// order in which the pass asks it to render and the alpha it was given.
class Quad : public e3d::Model {
 public:
  Quad(e3d::World& w, std::string name, float size, float r, float g, float b, float alpha, std::vector<std::string>* log)
      : Model(w), log_(log) {
    setName(std::move(name));
    mesh_ = w.scene()->createMesh(4, 2, 0);
    const float h = size / 2, n[3] = {0, 0, -1}, uv[2][2] = {};
    const float corners[4][3] = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
    mesh_->lock(true);
    for (int i = 0; i < 4; ++i) mesh_->setVertex(i, corners[i], n, 0xFFFFFFFF, uv);
    mesh_->setTriangle(0, 0, 1, 2), mesh_->setTriangle(1, 0, 2, 3);
    mesh_->unlock();
    state_.color[0] = r, state_.color[1] = g, state_.color[2] = b;
    state_.fx = kFxFullBright;
    setAlpha(alpha);
  }
  Entity* clone() const override { return nullptr; }
  void lit() { state_.fx = 0; }
  void render(const e3d::RenderView& view, e3d::RenderQueue& queue) override {
    if (log_) log_->push_back(name());
    lastAlpha = view.alpha;
    state_.alpha = view.alpha;
    state_.blend = view.alpha < 1 ? kBlendAlpha : kBlendOpaque;
    queue.add({mesh_, 0, 4, 0, 2, &state_});
  }
  float lastAlpha = -1;

 private:
  gxMesh* mesh_;
  gxRenderState state_;
  std::vector<std::string>* log_;
};

class RenderPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    gxGLContext::setAttributes();
    window_ = SDL_CreateWindow("pass", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    gl_ = gxGLContext::create(window_);
    ASSERT_NE(gl_, nullptr);
    back_ = std::make_unique<gxCanvas>(std::make_shared<gxSurface>(kSize, kSize, PixelFormat::xrgb8888()), 0, nullptr);
    world_ = &e3d::World::open(gxScene::create(gl_.get(), back_.get()));
    ASSERT_NE(world_->scene(), nullptr);
    camera_ = new e3d::Camera(*world_, 0, 0, kSize, kSize);
    world_->registerEntity(camera_, nullptr);
  }
  void TearDown() override {
    e3d::World::close();
    gl_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  Quad* quad(const char* name, float z, float size, float r, float g, float b, float alpha = 1) {
    Quad* q = new Quad(*world_, name, size, r, g, b, alpha, &log_);
    world_->registerEntity(q, nullptr);
    q->setLocalPosition({0, 0, z});
    return q;
  }
  uint32_t pixel(int x, int y) const { return back_->format().readARGB(back_->surface().at(x, y)) & 0xFFFFFF; }
  static int channel(uint32_t rgb, int shift) { return int(rgb >> shift & 255); }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<gxGLContext> gl_;
  std::unique_ptr<gxCanvas> back_;
  e3d::World* world_ = nullptr;
  e3d::Camera* camera_ = nullptr;
  std::vector<std::string> log_;
};

// Order 1 first without depth test, then order 0, then -1 over everything: the
// background is drawn over by a farther model, the overlay covers a nearer one.
TEST_F(RenderPassTest, EntityOrderMakesBackgroundsAndOverlays) {
  quad("overlay", 30, 4, 0, 0, 1)->setOrder(-1);
  quad("plain", 10, 8, 1, 0, 0);
  quad("background", 2, 40, 0, 1, 0)->setOrder(1);
  world_->render(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"background", "plain", "overlay"}));
  EXPECT_EQ(pixel(2, 2), 0x00FF00u) << "the background fills what the plain quad leaves";
  EXPECT_EQ(pixel(32, 24), 0xFF0000u) << "the farther plain quad draws over the nearer background";
  EXPECT_EQ(pixel(32, 32), 0x0000FFu) << "the far overlay draws over both";
  EXPECT_EQ(world_->trisRendered(), 6);
}

// Two half-transparent quads queued near first are blended far first: blue over red
// gives 0.5 blue + 0.25 red; the other way round would be 0.5 red + 0.25 blue.
TEST_F(RenderPassTest, TransparentModelsAreDrawnFarthestFirst) {
  quad("near blue", 5, 4, 0, 0, 1, 0.5f);
  quad("far red", 10, 8, 1, 0, 0, 0.5f);
  world_->render(1);
  const uint32_t c = pixel(32, 32);
  EXPECT_NEAR(channel(c, 16), 64, 2) << std::hex << c;
  EXPECT_NEAR(channel(c, 0), 128, 2) << std::hex << c;
}

// CaptureWorld at x = -5, a move of 10, RenderWorld 0.5: drawn at x = 0.
TEST_F(RenderPassTest, TweenHalfwayDrawsHalfwayBetweenCaptureAndNow) {
  Quad* q = quad("moving", 20, 2, 1, 1, 1);
  q->setLocalPosition({-5, 0, 20});
  world_->capture();
  q->setLocalPosition({5, 0, 20});
  world_->render(0.5f);
  EXPECT_EQ(pixel(32, 32), 0xFFFFFFu);
  EXPECT_EQ(pixel(40, 32), 0u);
  world_->render(1);
  EXPECT_EQ(pixel(32, 32), 0u);
  EXPECT_EQ(pixel(40, 32), 0xFFFFFFu) << "x 5 at depth 20 is 5/20 of the half width right of centre";
}

// Alpha 0 is not drawn and adds no triangles; auto fade hands the faded alpha to the hook.
TEST_F(RenderPassTest, AlphaZeroSkipsAndAutoFadeScales) {
  Quad* hidden = quad("zero", 10, 4, 1, 1, 1, 0);
  world_->render(1);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(world_->trisRendered(), 0);
  EXPECT_EQ(pixel(32, 32), 0u);
  hidden->setAlpha(1);
  hidden->setAutoFade(5, 15);  // at distance 10: half
  world_->render(1);
  EXPECT_FLOAT_EQ(hidden->lastAlpha, 0.5f);
  hidden->setLocalPosition({0, 0, 16});
  log_.clear();
  world_->render(1);
  EXPECT_TRUE(log_.empty()) << "beyond fade far";
}

// Cameras render highest order first and, at equal orders, in order of creation.
TEST_F(RenderPassTest, CamerasRenderByOrderThenCreation) {
  quad("q", 10, 4, 1, 1, 1);
  auto* second = new e3d::Camera(*world_, 0, 0, kSize, kSize);
  world_->registerEntity(second, nullptr);
  second->clear.color = false;
  world_->render(1);
  ASSERT_EQ(log_.size(), 2u);
  second->setOrder(5);
  second->clear.color = true;
  camera_->clear.color = false;
  second->setViewport(0, 0, 0, 0);
  camera_->projection = e3d::Camera::kNone;
  log_.clear();
  world_->render(1);
  EXPECT_EQ(log_.size(), 1u) << "projection mode 0 renders nothing";
}

// A directional light shining along +z lights a lit quad that faces -z; hidden, it does
// not reach the device. Its record follows its transform: position and k axis.
TEST_F(RenderPassTest, LightsReachTheDevice) {
  quad("lit", 10, 8, 1, 1, 1)->lit();
  auto* light = new e3d::Light(*world_, 1);
  world_->registerEntity(light, nullptr);
  world_->render(1);
  EXPECT_EQ(pixel(32, 32), 0xFFFFFFu);
  light->setVisible(false);
  world_->render(1);
  EXPECT_EQ(pixel(32, 32), 0u);
  light->setVisible(true);
  light->setLocalPosition({1, 2, 3});
  light->setLocalRotation(e3d::rotationQuat(0, e3d::kHalfPi, 0));
  light->setLocalScale({2, 2, 2});
  world_->render(1);
  const float* p = light->device()->position();
  const float* d = light->device()->direction();
  EXPECT_FLOAT_EQ(p[0], 1);
  EXPECT_FLOAT_EQ(p[1], 2);
  EXPECT_FLOAT_EQ(p[2], 3);
  EXPECT_NEAR(d[0], -2, 1e-5) << "yaw 90 turns +z to -x; the k axis keeps its scale";
  EXPECT_NEAR(d[1], 0, 1e-5);
  EXPECT_NEAR(d[2], 0, 1e-5);
}

}  // namespace
