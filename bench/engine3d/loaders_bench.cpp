// Model loading: each third-party model of Debian's assimp-testmodels loaded (file read,
// parsed, built into entities and freed), best of several rounds, against its file size.
// No display: textures are looked up but not made. Run: build/bin/loaders_bench
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine3d/world.h"
#include "loaders/loader.h"
#include "loaders/md2_loader.h"

namespace {

constexpr const char* kModels[] = {
    "MD2/sydney.md2", "MD2/faerie.md2", "3DS/test1.3ds", "3DS/fels.3ds", "3DS/cubes_with_alpha.3DS",
    "X/test_cube_text.x", "X/test_cube_binary.x", "X/kwxport_test_cubewithvcolors.x", "X/anim_test.x",
    "X/fromtruespace_bin32.x", "X/Testwuson.X", "X/BCN_Epileptic.X",
};
constexpr int kRounds = 7;

}  // namespace

int main() {
  const std::string root = "/usr/share/assimp/models/";
  e3d::World world;
  std::printf("%-36s %10s %10s %10s\n", "model", "bytes", "ms", "MB/s");
  for (const char* name : kModels) {
    const std::string path = root + name;
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    if (error) {
      std::printf("%-36s missing\n", name);
      continue;
    }
    const bool md2 = path.size() > 4 && path.substr(path.size() - 4) == ".md2";
    double best = 1e9;
    bool loaded = true;
    for (int r = 0; r < kRounds; ++r) {
      const auto start = std::chrono::steady_clock::now();
      e3d::Entity* e = md2 ? loaders::loadMD2(world, path) : loaders::loadModel(world, path, loaders::LoadMode::Animated);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      loaded = loaded && e;
      delete e;
      if (ms < best) best = ms;
    }
    std::printf("%-36s %10ju %10.3f %10.1f%s\n", name, uintmax_t(bytes), best, double(bytes) / 1e3 / best,
                loaded ? "" : "  (not loaded)");
  }
  return 0;
}
