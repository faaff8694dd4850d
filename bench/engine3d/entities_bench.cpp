// Many entities: 2,000 cubes of 12 triangles, each its own mesh and transform, turned and
// moved every frame, then RenderWorld at 800x600 (read back included). Prints frames a
// second, best of several rounds, and the time the pass spends, against the target of
// 60 frames a second (run with LP_NUM_THREADS=2).
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_world.h"
#include "engine3d/camera.h"
#include "engine3d/light.h"
#include "engine3d/mesh.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kCubes = 2000, kColumns = 50;

}  // namespace

int main() {
  qd::bench::BenchWorld bench(kWidth, kHeight);
  e3d::World& w = bench.world();
  auto* camera = new e3d::Camera(w, 0, 0, kWidth, kHeight);
  w.registerEntity(camera, nullptr);
  camera->setLocalPosition({0, 0, -60});
  auto* light = new e3d::Light(w, 1);
  w.registerEntity(light, nullptr);
  light->setLocalRotation(e3d::rotationQuat(0.7f, 0.5f, 0));
  std::vector<e3d::Mesh*> cubes;
  for (int i = 0; i < kCubes; ++i) {
    auto* cube = new e3d::Mesh(w);
    e3d::buildCube(cube->geometry());
    cube->setColor(float(i % 7) / 7, 0.5f, float(i % 11) / 11);
    cube->setLocalScale({0.35f, 0.35f, 0.35f});
    cube->setLocalPosition({(i % kColumns) * 1.6f - 40, (i / kColumns) * 1.4f - 28, 0});
    w.registerEntity(cube, nullptr);
    cubes.push_back(cube);
  }
  const e3d::Quat turn = e3d::rotationQuat(0.02f, 0.03f, 0);
  int frame = 0;
  auto step = [&] {
    ++frame;
    for (size_t i = 0; i < cubes.size(); ++i) {
      e3d::Mesh* c = cubes[i];
      c->setLocalRotation(turn * c->getLocalRotation());
      e3d::Vector p = c->getLocalPosition();
      p.z = 2 * std::sin(float(frame) * 0.05f + float(i));
      c->setLocalPosition(p);
    }
    w.render(1);
  };
  step();
  const int frames = 30, rounds = 5;
  double best = 1e9, bestCpu = 1e9;
  for (int round = 0; round < rounds; ++round) {
    double start = qd::bench::nowMillis(), cpuStart = 0;
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    cpuStart = ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    for (int f = 0; f < frames; ++f) step();
    best = std::min(best, (qd::bench::nowMillis() - start) / frames);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    bestCpu = std::min(bestCpu, (ts.tv_sec * 1e3 + ts.tv_nsec / 1e6 - cpuStart) / frames);
  }
  std::printf("entities: %d cubes, turned and moved each frame, %dx%d, %d triangles drawn\n", kCubes, kWidth, kHeight,
              w.trisRendered());
  std::printf("frame: %.2f ms (%.1f fps; target at least 60), main thread CPU %.2f ms\n", best, 1000 / best, bestCpu);
  std::printf("ratio to the target: %.2f\n", (1000 / best) / 60);
  return 0;
}
