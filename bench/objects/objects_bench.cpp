// Objects of a 10-field type created into their type's list and deleted, through the
// object internals as compiled code calls them, against new/delete of an equal struct
// kept in a std::list.
//
//   objects_bench [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <list>
#include <string_view>
#include <vector>

#include "basic/counters.h"
#include "basic/objects.h"
#include "core/registry.h"
#include "bench/support/timing.h"

namespace {

using qd::bench::bestOfRounds;

// The entry points exactly as the basic module registers them.
template <class F>
F* registered(const char* signature) {
  for (const qd::SymbolEntry& entry : qd::objectSymbols())
    if (std::string_view(entry.signature) == signature) return reinterpret_cast<F*>(entry.address);
  std::fprintf(stderr, "not registered: %s\n", signature);
  std::exit(1);
}

auto* const objNew = registered<qd::ObjHeader*(qd::abi::CustomType*)>("_qdObjNew");
auto* const objDelete = registered<void(qd::ObjHeader*)>("_qdObjDelete");
auto* const objFirst = registered<qd::ObjHeader*(qd::abi::CustomType*)>("_qdObjFirst");

constexpr int kFields = 10;
constexpr int kBatch = 1000;

const qd::abi::TypeDesc intType{qd::abi::kInt}, floatType{qd::abi::kFloat};

// Type Particle: 5 integer and 5 float fields.
qd::abi::CustomType* particleType() {
  auto* type = static_cast<qd::abi::CustomType*>(std::calloc(1, sizeof(qd::abi::CustomType) + kFields * sizeof(void*)));
  type->kind = qd::abi::kCustom;
  type->used = {nullptr, &type->used, &type->used, nullptr, -1, 0};
  type->free = {nullptr, &type->free, &type->free, nullptr, -1, 0};
  type->fieldCount = kFields;
  const qd::abi::TypeDesc** field = type->fieldTypes;
  for (int i = 0; i < kFields; ++i) *field++ = i < 5 ? &intType : &floatType;
  return type;
}

struct Particle {
  qd::abi::Slot fields[kFields];
};

// Each round: a batch of objects is created and filled, then deleted from the front.
long runtimeObjects(int rounds) {
  static qd::abi::CustomType* type = particleType();
  long sum = 0;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < kBatch; ++i) objNew(type)->fields[0].i = i;
    while (qd::ObjHeader* first = objFirst(type)) {
      sum += first->fields[0].i;
      objDelete(first);
    }
  }
  return sum;
}

long standardObjects(int rounds) {
  std::list<Particle*> particles;
  long sum = 0;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < kBatch; ++i) {
      particles.push_back(new Particle{});
      particles.back()->fields[0].i = i;
    }
    while (!particles.empty()) {
      Particle* first = particles.front();
      sum += first->fields[0].i;
      particles.pop_front();
      delete first;
    }
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
  long a = 0, b = 0;
  double ours, theirs;
  bestOfRounds(runtimeObjects, standardObjects, rounds, &ours, &theirs, &a, &b);
  if (a != b) std::printf("MISMATCH: %ld vs %ld\n", a, b);
  double perObject = 1e9 / (double(rounds) * kBatch);
  std::printf("create+delete, %d fields   internals %6.1f ns/object   new/delete+std::list %6.1f ns/object   ratio %.2f\n",
              kFields, ours * perObject, theirs * perObject, ours / theirs);
  std::printf("live objects after the runs: %d, unreleased: %d\n", qd::basicCounters.liveObjects,
              qd::basicCounters.unreleasedObjects);
  return 0;
}
