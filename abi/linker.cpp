// The module linker, x86-64 edition.
//
// Relative relocations patch a 32-bit signed field (addend stored in it) with S - P.
// A runtime symbol more than 2 GiB away from the field is reached through a stub
// placed after the code: `jmp [rip+0]` followed by the 8-byte target. Absolute
// relocations add S to a 64-bit field.
#include "linker.h"

#include <sys/mman.h>

#include <cstring>
#include <limits>

namespace qd {
namespace {

// ff 25 with a zero displacement jumps through the 8 bytes right after the 6-byte instruction,
// where the target is stored; 16 bytes keeps every stub 16-aligned.
constexpr size_t kStubSize = 16;  // ff 25 00 00 00 00 | 8-byte address | 2 bytes padding

// Rounds up to whole 4096-byte pages: 5000 becomes 8192.
size_t pageRound(size_t n) {
  const size_t page = 4096;
  return (n + page - 1) / page * page;
}

void* mapCode(size_t size, uintptr_t hint) {
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
  // The no-replace flag makes an occupied hint fail instead of unmapping what is there; the retry
  // passes the hint as a mere suggestion.
  if (hint) flags |= MAP_FIXED_NOREPLACE;
  void* p = mmap(reinterpret_cast<void*>(hint), size, PROT_READ | PROT_WRITE | PROT_EXEC, flags, -1, 0);
  if (p == MAP_FAILED && hint) p = mmap(reinterpret_cast<void*>(hint), size, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

int32_t load32(const unsigned char* p) { int32_t v; std::memcpy(&v, p, 4); return v; }
void store32(unsigned char* p, int32_t v) { std::memcpy(p, &v, 4); }

class Linker {
 public:
  Linker(const ModuleImage& image, const SymbolMap& runtime) : image_(image), runtime_(runtime) {}

  LinkResult run(const LinkOptions& options) {
    LinkResult result;
    const size_t codeSize = image_.code.size();
    // Room for one stub per relative relocation to a runtime symbol is the worst case;
    // in practice only distinct symbols get one, so reserve by distinct names.
    size_t stubCapacity = countRuntimeTargets();
    // The extra 16 covers rounding the code's end up to 16 for the stubs: 100 bytes of code with
    // three runtime targets needs 100 + 16 + 48, one page.
    mapSize_ = pageRound(codeSize + 16 + stubCapacity * kStubSize);
    base_ = static_cast<unsigned char*>(mapCode(mapSize_, options.placeHint));
    if (!base_) return result;
    std::memcpy(base_, image_.code.data(), codeSize);
    stubs_ = base_ + ((codeSize + 15) & ~size_t(15));

    module_.reserve(image_.symbols.size());
    // A repeated name keeps its last definition; resolve looks here before the runtime map, so
    // module names shadow runtime ones.
    for (const ModuleEntry& def : image_.symbols) module_[def.name] = reinterpret_cast<uintptr_t>(base_) + def.offset;

    for (const ModuleEntry& rel : image_.relative) {
      unsigned char* field = base_ + rel.offset;
      uintptr_t target;
      bool isRuntime;
      if (!resolve(rel.name, target, isRuntime)) return missing(result, rel.name);
      int64_t delta = int64_t(target) - int64_t(reinterpret_cast<uintptr_t>(field));
      // The field holds the addend, so the result is S - P + addend; with the usual -4 it is
      // relative to the field's end.
      int64_t value = delta + load32(field);
      if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        if (!isRuntime) return fail(result);  // cannot happen for code within one mapping
        // The stub sits in the same mapping as the field, so the retried value fits in 32 bits.
        delta = int64_t(stubFor(rel.name, target)) - int64_t(reinterpret_cast<uintptr_t>(field));
        value = delta + load32(field);
      }
      store32(field, int32_t(value));
    }
    for (const ModuleEntry& abs : image_.absolute) {
      unsigned char* field = base_ + abs.offset;
      uintptr_t target;
      bool isRuntime;
      if (!resolve(abs.name, target, isRuntime)) return missing(result, abs.name);
      uint64_t value;
      std::memcpy(&value, field, 8);
      // Target plus stored addend, wrapping modulo 2^64.
      value += target;
      std::memcpy(field, &value, 8);
    }
    result.status = LinkResult::Status::Ok;
    result.entry = base_;
    result.mappedSize = mapSize_;
    // Counts stubs actually written: one per distinct runtime name that was out of reach.
    result.farStubs = stubIndex_.size();
    return result;
  }

 private:
  // Names the module defines never need a stub; names missing from the runtime are counted too,
  // which only enlarges the reservation. Both maps serve as sets.
  size_t countRuntimeTargets() {
    std::unordered_map<std::string_view, bool> moduleNames;
    for (const ModuleEntry& def : image_.symbols) moduleNames[def.name] = true;
    std::unordered_map<std::string_view, bool> seen;
    for (const ModuleEntry& rel : image_.relative)
      if (!moduleNames.count(rel.name)) seen[rel.name] = true;
    return seen.size();
  }

  bool resolve(std::string_view name, uintptr_t& target, bool& isRuntime) {
    if (auto it = module_.find(name); it != module_.end()) {
      target = it->second;
      isRuntime = false;
      return true;
    }
    if (auto it = runtime_.find(name); it != runtime_.end()) {
      target = it->second;
      isRuntime = true;
      return true;
    }
    return false;
  }

  uintptr_t stubFor(std::string_view name, uintptr_t target) {
    // A new name takes the next index; a name seen before reuses its stub, so reserving by
    // distinct names never runs out.
    auto [it, inserted] = stubIndex_.try_emplace(name, stubIndex_.size());
    unsigned char* stub = stubs_ + it->second * kStubSize;
    if (inserted) {
      static const unsigned char jmpIndirect[6] = {0xff, 0x25, 0, 0, 0, 0};
      std::memcpy(stub, jmpIndirect, 6);
      std::memcpy(stub + 6, &target, 8);
    }
    return reinterpret_cast<uintptr_t>(stub);
  }

  // The whole mapping is released, so a failed result never leaves code mapped and its entry stays
  // null.
  LinkResult& fail(LinkResult& result) {
    munmap(base_, mapSize_);
    result.status = LinkResult::Status::BadModule;
    return result;
  }

  // fail unmaps first; the status is then narrowed and the name copied, since the view points into
  // the image.
  LinkResult& missing(LinkResult& result, std::string_view name) {
    fail(result);
    result.status = LinkResult::Status::MissingSymbol;
    result.missingSymbol.assign(name);
    return result;
  }

  const ModuleImage& image_;
  const SymbolMap& runtime_;
  std::unordered_map<std::string_view, uintptr_t> module_;
  std::unordered_map<std::string_view, size_t> stubIndex_;
  unsigned char* base_ = nullptr;
  unsigned char* stubs_ = nullptr;
  size_t mapSize_ = 0;
};

}  // namespace

// Resetting both fields makes a second call do nothing.
void unloadModule(LinkResult& linked) {
  if (linked.entry) munmap(linked.entry, linked.mappedSize);
  linked.entry = nullptr;
  linked.mappedSize = 0;
}

LinkResult linkModule(const ModuleImage& image, const SymbolMap& runtime, const LinkOptions& options) {
  return Linker(image, runtime).run(options);
}

}  // namespace qd
