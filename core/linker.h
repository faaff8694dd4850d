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

struct LinkOptions {
  // Preferred address for the code memory (0: anywhere). Tests use a far address
  // to exercise the far-call stubs.
  uintptr_t placeHint = 0;
};

struct LinkResult {
  enum class Status { Ok, BadModule, MissingSymbol } status = Status::BadModule;
  void* entry = nullptr;       // the module's code, main at offset 0
  size_t farStubs = 0;         // runtime symbols reached through a stub
  std::string missingSymbol;   // for MissingSymbol: the name as written in the module
};

// Copies the image's code into read-write-execute memory, records its definitions
// and patches every relocation. Module definitions take precedence over runtime
// symbols of the same name. On failure nothing of the half-linked module stays mapped.
LinkResult linkModule(const ModuleImage& image, const SymbolMap& runtime, const LinkOptions& options = {});

// The exact texts shown for the two link failures.
inline constexpr const char* kBadModuleMessage = "Unable to run Quendel Basic module";
inline constexpr const char* kMissingSymbolMessage = "Can't find symbol: ";

}  // namespace qd
