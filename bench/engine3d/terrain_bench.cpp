// Terrain: a 1024 x 1024 height field of rolling hills at detail 2,000 with morphing,
// shaded and lit, the camera flying low over it, RenderWorld at 800x600 (read back
// included). Prints frames a second, best of several rounds, against the target of 60
// (run with LP_NUM_THREADS=2), and the time of one level-of-detail build on its own.
#include <cmath>
#include <cstdio>

#include "bench_world.h"
#include "engine3d/camera.h"
#include "engine3d/light.h"
#include "engine3d/terrain.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kShift = 10, kDetail = 2000;
constexpr float kScaleY = 120;

float hills(int x, int z) {
  const float u = float(x) / 64, v = float(z) / 64;
  return 0.5f + 0.25f * std::sin(u * 1.3f) * std::cos(v * 0.9f) + 0.15f * std::sin(u * 3.1f + v * 2.3f) +
         0.08f * std::sin(u * 9.7f - v * 7.1f);
}

}  // namespace

int main() {
  qd::bench::BenchWorld bench(kWidth, kHeight);
  e3d::World& w = bench.world();
  auto* camera = new e3d::Camera(w, 0, 0, kWidth, kHeight);
  w.registerEntity(camera, nullptr);
  camera->setRange(1, 2000);
  auto* light = new e3d::Light(w, 1);
  w.registerEntity(light, nullptr);
  light->setLocalRotation(e3d::rotationQuat(0.7f, 0.5f, 0));
  auto* terrain = new e3d::Terrain(w, kShift);
  const int n = 1 << kShift;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) terrain->grid().setHeight(x, z, hills(x, z), false);
  const double fillStart = qd::bench::nowMillis();
  terrain->grid().validate();
  const double treeMillis = qd::bench::nowMillis() - fillStart;
  terrain->setDetail(kDetail, true);
  terrain->setShading(true);
  terrain->setLocalScale({1, kScaleY, 1});
  w.registerEntity(terrain, nullptr);

  int frame = 0;
  auto place = [&] {
    const float t = float(frame) * 0.01f;
    const float x = 512 + 300 * std::sin(t), z = 512 + 300 * std::sin(t * 1.7f);
    camera->setLocalPosition({x, kScaleY * hills(int(x), int(z)) + 25, z});
    camera->setLocalRotation(e3d::rotationQuat(0.25f, t * 0.8f, 0));
  };
  auto step = [&] {
    ++frame;
    place();
    w.render(1);
  };
  step();
  const int frames = 60, rounds = 5;
  double best = 1e9;
  for (int round = 0; round < rounds; ++round) {
    const double start = qd::bench::nowMillis();
    for (int f = 0; f < frames; ++f) step();
    best = std::min(best, (qd::bench::nowMillis() - start) / frames);
  }
  const int drawn = w.trisRendered();

  // One level-of-detail build alone: the eye and volume of the camera in the terrain's space.
  e3d::Terrain::Output out;
  const e3d::Transform inverse = terrain->getWorldTransform().inverse();
  const e3d::Transform& eye = camera->getWorldTransform();
  const e3d::Frustum volume = camera->frustum().transformed(inverse * eye);
  const int builds = 200;
  double bestBuild = 1e9;
  for (int round = 0; round < rounds; ++round) {
    const double start = qd::bench::nowMillis();
    for (int i = 0; i < builds; ++i) terrain->build(inverse * eye.v, volume, out);
    bestBuild = std::min(bestBuild, (qd::bench::nowMillis() - start) / builds);
  }
  std::printf("terrain: %dx%d cells, detail %d with morphing and shading, %dx%d, %d triangles drawn\n", n, n, kDetail,
              kWidth, kHeight, drawn);
  std::printf("error tree of the whole grid: %.1f ms\n", treeMillis);
  std::printf("frame: %.2f ms (%.1f fps; target at least 60)\n", best, 1000 / best);
  std::printf("one level-of-detail build: %.3f ms (%zu vertices, %zu triangles)\n", bestBuild, out.vertices.size(),
              out.indices.size() / 3);
  std::printf("ratio to the target: %.2f\n", (1000 / best) / 60);
  return 0;
}
