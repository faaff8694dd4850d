// Short strings joined and compared through the string internals, as compiled code
// calls them (through the command boundary), against the same work on std::string.
//
//   strings_bench [ITERATIONS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "basic/counters.h"
#include "basic/strings.h"
#include "core/registry.h"
#include "bench/support/timing.h"

namespace {

using qd::bench::bestOfRounds;

// The entry points exactly as the basic module registers them.
template <class F>
F* registered(const char* signature) {
  for (const qd::SymbolEntry& entry : qd::stringSymbols())
    if (std::string_view(entry.signature) == signature) return reinterpret_cast<F*>(entry.address);
  std::fprintf(stderr, "not registered: %s\n", signature);
  std::exit(1);
}

auto* const strConst = registered<qdStr*(const char*)>("_qdStrConst");
auto* const strConcat = registered<qdStr*(qdStr*, qdStr*)>("_qdStrConcat");
auto* const strCompare = registered<int(qdStr*, qdStr*)>("_qdStrCompare");
auto* const strFromInt = registered<qdStr*(int)>("_qdStrFromInt");

const char* const kWords[] = {"snow", "ball", "parcel", "tree", "sleigh", "base", "relay", "time"};

// name$ = word$ + " " + word$ : If name$ < "snow tree" Then count = count + 1
int runtimeStrings(int iterations) {
  int ordered = 0;
  for (int i = 0; i < iterations; ++i) {
    qdStr* name = strConcat(strConst(kWords[i & 7]), strConst(" "));
    name = strConcat(name, strConst(kWords[(i >> 3) & 7]));
    ordered += strCompare(name, strConst("snow tree")) < 0;
  }
  return ordered;
}

int standardStrings(int iterations) {
  int ordered = 0;
  for (int i = 0; i < iterations; ++i) {
    std::string name = std::string(kWords[i & 7]) + std::string(" ");
    name += std::string(kWords[(i >> 3) & 7]);
    ordered += name.compare(std::string("snow tree")) < 0;
  }
  return ordered;
}

// The same with words of 10 to 12 bytes: the joined names (21 to 25 bytes) no longer
// fit inside a std::string, and still fit inside a string object.
const char* const kLongWords[] = {"snowballing", "parcelpost", "christmasy", "sleighbells",
                                  "basecampers", "relayracers", "timetrials", "fencedyard"};

int runtimeLongStrings(int iterations) {
  int ordered = 0;
  for (int i = 0; i < iterations; ++i) {
    qdStr* name = strConcat(strConst(kLongWords[i & 7]), strConst(" "));
    name = strConcat(name, strConst(kLongWords[(i >> 3) & 7]));
    ordered += strCompare(name, strConst("relayracers timetrials")) < 0;
  }
  return ordered;
}

int standardLongStrings(int iterations) {
  int ordered = 0;
  for (int i = 0; i < iterations; ++i) {
    std::string name = std::string(kLongWords[i & 7]) + std::string(" ");
    name += std::string(kLongWords[(i >> 3) & 7]);
    ordered += name.compare(std::string("relayracers timetrials")) < 0;
  }
  return ordered;
}

// Str(i) joined to a prefix: a number conversion in each expression.
int runtimeNumbers(int iterations) {
  int total = 0;
  for (int i = 0; i < iterations; ++i) {
    qdStr* text = strConcat(strConst("n"), strFromInt(i & 1023));
    total += int(text->size);
    qd::strRelease(text);
  }
  return total;
}

int standardNumbers(int iterations) {
  int total = 0;
  for (int i = 0; i < iterations; ++i) {
    std::string text = std::string("n") + std::to_string(i & 1023);
    total += int(text.size());
  }
  return total;
}

void compare(const char* what, int (*runtime)(int), int (*standard)(int), int iterations) {
  int a = 0, b = 0;
  double ours, theirs;
  bestOfRounds(runtime, standard, iterations, &ours, &theirs, &a, &b);
  if (a != b) std::printf("MISMATCH in %s: %d vs %d\n", what, a, b);
  std::printf("%-22s internals %7.1f ns/op   std::string %7.1f ns/op   ratio %.2f\n", what, ours * 1e9 / iterations,
              theirs * 1e9 / iterations, ours / theirs);
}

}  // namespace

int main(int argc, char** argv) {
  int iterations = argc > 1 ? std::atoi(argv[1]) : 2000000;
  qd::stringsReset();
  compare("join 6-13 byte names", runtimeStrings, standardStrings, iterations);
  compare("join 21-25 byte names", runtimeLongStrings, standardLongStrings, iterations);
  compare("join a number", runtimeNumbers, standardNumbers, iterations);
  std::printf("live strings after the runs: %d\n", qd::basicCounters.liveStrings);
  return 0;
}
