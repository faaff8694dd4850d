// Links a synthetic module the size of the game's (711,632 bytes of code, 3,857
// definitions, 10,201 relative and 5,496 absolute relocations) and prints the median
// time of the whole link step: enumerating the registry, reading the image, copying
// the code and patching every relocation.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "abi/host_link.h"
#include "abi/module_image.h"
#include "bench/support/timing.h"

namespace {

using qd::bench::cpuMillis;
using qd::bench::median;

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

// Median time of resolving every relocation's name in a map of the given kind, filled
// as the linker fills its maps: why the linker uses hashed maps.
template <class Map>
double resolveTime(const std::string& bytes, const qd::SymbolMap& runtime) {
  auto image = qd::parseModuleImage(bytes);
  std::vector<double> times;
  uintptr_t sink = 0;
  for (int run = 0; run < 21; ++run) {
    double start = cpuMillis();
    Map module, rt;
    for (const auto& def : image->symbols) module[std::string(def.name)] = def.offset;
    for (const auto& [name, address] : runtime) rt[name] = address;
    for (const auto* table : {&image->relative, &image->absolute})
      for (const auto& rel : *table) {
        std::string key(rel.name);
        if (auto it = module.find(key); it != module.end()) sink += it->second;
        else if (auto jt = rt.find(key); jt != rt.end()) sink += jt->second;
      }
    times.push_back(cpuMillis() - start);
  }
  if (sink == 42) std::printf(" ");
  return median(times);
}

}  // namespace

int main() {
  RuntimeService* service = runtimeGetRuntime();
  std::vector<std::string> runtimeNames;
  for (const auto& [name, address] : qd::runtimeSymbolMap(*service)) runtimeNames.push_back(name);
  Synthetic module = makeModule(runtimeNames);

  std::vector<double> times;
  for (int run = 0; run < 41; ++run) {
    double start = cpuMillis();
    qd::LinkResult r = qd::linkImage(module.bytes, *service);
    double end = cpuMillis();
    if (r.status != qd::LinkResult::Status::Ok) {
      std::fprintf(stderr, "link failed\n");
      return 1;
    }
    times.push_back(end - start);
    qd::unloadModule(r);
  }
  double ms = median(times);
  std::printf("link: %zu bytes, %zu definitions, %zu relative, %zu absolute relocations, %zu runtime symbols\n",
              kCodeSize, kDefinitions, kRelative, kAbsolute, runtimeNames.size());
  std::printf("link: median %.3f ms of CPU time over %zu runs (target %.1f ms, ratio %.2f)\n", ms, times.size(), kTargetMs, ms / kTargetMs);

  qd::SymbolMap runtime = qd::runtimeSymbolMap(*service);
  double ordered = resolveTime<std::map<std::string, uintptr_t>>(module.bytes, runtime);
  double hashed = resolveTime<std::unordered_map<std::string, uintptr_t>>(module.bytes, runtime);
  std::printf("name resolution: ordered maps %.3f ms, hashed maps %.3f ms (hashed/ordered %.2f)\n", ordered, hashed,
              hashed / ordered);
  return 0;
}
