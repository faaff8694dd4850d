// Links a synthetic module the size of the game's (711,632 bytes of code, 3,857
// definitions, 10,201 relative and 5,496 absolute relocations) and prints the median
// time of the whole link step: enumerating the registry, reading the image, copying
// the code and patching every relocation.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/host_link.h"
#include "core/module_image.h"

namespace {

constexpr size_t kCodeSize = 711632;
constexpr size_t kDefinitions = 3857;
constexpr size_t kRelative = 10201;
constexpr size_t kAbsolute = 5496;
constexpr double kTargetMs = 5.0;

struct Synthetic {
  std::vector<std::string> names;  // keeps the entries' names alive
  std::string bytes;
};

Synthetic makeModule(const std::vector<std::string>& runtimeNames) {
  Synthetic s;
  std::mt19937 rng(1234);
  std::string code(kCodeSize, '\x90');
  s.names.reserve(kDefinitions);
  const char* prefixes[] = {"_f", "_v", "_a", "_t"};
  for (size_t i = 0; i < kDefinitions; ++i) s.names.push_back(std::string(prefixes[i % 4]) + "game_symbol_" + std::to_string(i));

  qd::ModuleImage image;
  image.code = code;
  for (size_t i = 0; i < kDefinitions; ++i) image.symbols.push_back({s.names[i], uint32_t(rng() % kCodeSize)});
  // Relative fields: calls, two thirds into the runtime, the rest into the module.
  for (size_t i = 0; i < kRelative; ++i) {
    const std::string& name = (i % 3 != 2 && !runtimeNames.empty()) ? runtimeNames[rng() % runtimeNames.size()]
                                                                     : s.names[rng() % kDefinitions];
    image.relative.push_back({name, uint32_t(rng() % (kCodeSize - 4))});
  }
  for (size_t i = 0; i < kAbsolute; ++i) image.absolute.push_back({s.names[rng() % kDefinitions], uint32_t(rng() % (kCodeSize - 8))});
  s.bytes = qd::writeModuleImage(image);
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  RuntimeService* service = runtimeGetRuntime();
  std::vector<std::string> runtimeNames;
  for (const auto& [name, address] : qd::runtimeSymbolMap(*service)) runtimeNames.push_back(name);
  Synthetic module = makeModule(runtimeNames);

  std::vector<double> times;
  for (int run = 0; run < 41; ++run) {
    auto start = std::chrono::steady_clock::now();
    qd::LinkResult r = qd::linkImage(module.bytes, *service);
    auto end = std::chrono::steady_clock::now();
    if (r.status != qd::LinkResult::Status::Ok) {
      std::fprintf(stderr, "link failed\n");
      return 1;
    }
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  double ms = median(times);
  std::printf("link: %zu bytes, %zu definitions, %zu relative, %zu absolute relocations, %zu runtime symbols\n",
              kCodeSize, kDefinitions, kRelative, kAbsolute, runtimeNames.size());
  std::printf("link: median %.3f ms over %zu runs (target %.1f ms, ratio %.2f)\n", ms, times.size(), kTargetMs, ms / kTargetMs);
  return 0;
}
