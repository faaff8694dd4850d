// BSP maps: each map loaded (file read, parsed, textures looked up, lightmaps made), best of
// several rounds, against its file size; then the first map drawn at 800x600 from up to
// 10 viewpoints (its spawn points, 40 units above the floor, looking along the spawn's
// angle, then the other way while there are fewer than 10): frame time (read back included) and faces drawn against the map's drawn faces.
// The maps come from Debian's openarena-081-maps:
//   python3 tests/engine3d/extract_maps.py build/bench-maps aggressor oa_dm1 ctf_inyard
//   LP_NUM_THREADS=2 build/bin/bsp_bench build/bench-maps/aggressor.bsp build/bench-maps/oa_dm1.bsp ...
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "bench_world.h"
#include "engine3d/bsp.h"
#include "engine3d/camera.h"
#include "loaders/bsp_loader.h"
#include "os/files.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kRounds = 5, kFrames = 20, kViewpoints = 10;

struct Viewpoint {
  e3d::Vector position;
  float yaw;  // radians
};

// Spawn points of the map's entity text (lump 0), in engine axes (-y, z, x).
std::vector<Viewpoint> spawnPoints(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!qd::readWholeFile(path, bytes) || bytes.size() < 16) return {};
  auto i32 = [&](size_t at) { return int32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24); };
  const size_t offset = size_t(i32(8)), length = size_t(i32(12));
  if (offset + length > bytes.size()) return {};
  const std::string text(bytes.begin() + long(offset), bytes.begin() + long(offset + length));
  std::vector<Viewpoint> points;
  static const std::regex entity(R"(\{[^{}]*info_player_[^{}]*\})");
  static const std::regex origin(R"("origin"\s*"(-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+)\")"), angle(R"("angle"\s*"(-?[0-9.]+)\")");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entity); it != std::sregex_iterator(); ++it) {
    const std::string e = it->str();
    std::smatch o, a;
    if (!std::regex_search(e, o, origin)) continue;
    const float x = std::stof(o[1]), y = std::stof(o[2]), z = std::stof(o[3]);
    const float degrees = std::regex_search(e, a, angle) ? std::stof(a[1]) : 0;
    points.push_back({{-y, z + 40, x}, -degrees * 3.14159265f / 180});
    if (int(points.size()) == kViewpoints) break;
  }
  // A map with fewer spawn points is also seen from them looking the other way.
  for (size_t i = 0, spawns = points.size(); points.size() < size_t(kViewpoints) && i < spawns; ++i)
    points.push_back({points[i].position, points[i].yaw + 3.14159265f});
  return points;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bsp_bench MAP.bsp...\n");
    return 1;
  }
  qd::bench::BenchWorld bench(kWidth, kHeight);
  e3d::World& w = bench.world();
  std::printf("%-28s %10s %10s %10s\n", "map", "bytes", "load ms", "MB/s");
  for (int i = 1; i < argc; ++i) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(argv[i], error);
    double best = 1e9;
    bool loaded = true;
    for (int r = 0; r < kRounds; ++r) {
      const double start = qd::bench::nowMillis();
      e3d::BSPModel* m = loaders::loadBSP(w, argv[i], 0);
      best = std::min(best, qd::bench::nowMillis() - start);
      loaded = loaded && m;
      delete m;
    }
    std::printf("%-28s %10ju %10.2f %10.1f%s\n", std::filesystem::path(argv[i]).filename().c_str(), uintmax_t(error ? 0 : bytes),
                best, double(bytes) / 1e3 / best, loaded ? "" : "  (not loaded)");
  }

  e3d::BSPModel* map = loaders::loadBSP(w, argv[1], 0);
  if (!map) return 1;
  w.registerEntity(map, nullptr);
  auto* camera = new e3d::Camera(w, 0, 0, kWidth, kHeight);
  camera->setRange(1, 8000);
  w.registerEntity(camera, nullptr);
  std::printf("\n%s at %dx%d: %d drawn faces, %d triangles in all\n", argv[1], kWidth, kHeight, map->faceCount(),
              map->rep().data.countTriangles());
  std::printf("%-10s %10s %12s %12s\n", "viewpoint", "frame ms", "faces drawn", "triangles");
  double sum = 0;
  int n = 0;
  for (const Viewpoint& v : spawnPoints(argv[1])) {
    camera->setLocalPosition(v.position);
    camera->setLocalRotation(e3d::rotationQuat(0, v.yaw, 0));
    w.render(1);
    double best = 1e9;
    for (int r = 0; r < kRounds; ++r) {
      const double start = qd::bench::nowMillis();
      for (int f = 0; f < kFrames; ++f) w.render(1);
      best = std::min(best, (qd::bench::nowMillis() - start) / kFrames);
    }
    std::printf("%-10d %10.2f %6d/%-5d %12d\n", ++n, best, map->facesDrawn(), map->faceCount(), w.trisRendered());
    sum += best;
  }
  if (n) std::printf("mean frame: %.2f ms (%.1f fps)\n", sum / n, 1000 * n / sum);
  return 0;
}
