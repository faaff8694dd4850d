// Links a program-module image against the runtime's symbols into executable memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "module_image.h"

namespace qd {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Link name -> absolute address of every runtime symbol.
using SymbolMap = std::unordered_map<std::string, uintptr_t, NameHash, std::equal_to<>>;

// An address far (tens of TiB) from the shared libraries near the top of the address
// space, and outside the address sanitizer's shadow: placing code there makes every
// call into the runtime need a far stub.
inline constexpr uintptr_t kFarPlacement = uintptr_t(0x200000000000);

struct LinkOptions {
  // Preferred address for the code memory (0: anywhere). Tests use a far address
  // to exercise the far-call stubs.
  uintptr_t placeHint = 0;
};

struct LinkResult {
  enum class Status { Ok, BadModule, MissingSymbol } status = Status::BadModule;
  void* entry = nullptr;       // the module's code, main at offset 0
  size_t mappedSize = 0;       // bytes of code memory behind entry
  size_t farStubs = 0;         // runtime symbols reached through a stub
  std::string missingSymbol;   // for MissingSymbol: the name as written in the module
};

// Copies the image's code into read-write-execute memory, records its definitions
// and patches every relocation. Module definitions take precedence over runtime
// symbols of the same name. On failure nothing of the half-linked module stays mapped.
LinkResult linkModule(const ModuleImage& image, const SymbolMap& runtime, const LinkOptions& options = {});

// Frees a linked module's code memory. A run keeps its module for the life of the
// process; tools that link many modules (tests, fuzzing, benchmarks) release them.
void unloadModule(LinkResult& linked);

// The exact texts shown for the two link failures.
inline constexpr const char* kBadModuleMessage = "Unable to run Quendel Basic module";
inline constexpr const char* kMissingSymbolMessage = "Can't find symbol: ";

}  // namespace qd
