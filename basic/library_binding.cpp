// The user-library module: binds the outside libraries and functions that a program
// declared (the module's __LIBS table) and converts strings for their calls.
//
//   __LIBS: { library\0 { function\0 u64 slot-address } \0 } \0
//
// A library or function that cannot be found is reported only when the program first
// calls it: its slot then holds a stub that raises the error.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "abi/internal_symbols.h"
#include "core/errors.h"
#include "core/registry.h"
#include "os/libraries.h"
#include "strings.h"

namespace qd {
namespace {

std::vector<void*> loadedLibraries;

void userLibNotFound() { raiseRuntimeError("User lib not found"); }
void userLibFunctionNotFound() { raiseRuntimeError("User lib function not found"); }

void qdLoadLibs(const char* table) {
  const char* quendelPath = std::getenv("quendelpath");
  std::string fallback = quendelPath && *quendelPath ? std::string(quendelPath) + "/userlibs" : std::string();
  while (*table) {
    std::string name = table;
    table += name.size() + 1;
    void* library = openLibrary(name, fallback);
    if (library) loadedLibraries.push_back(library);
    while (*table) {
      const char* function = table;
      table += std::strlen(function) + 1;
      void** slot;
      std::memcpy(&slot, table, sizeof slot);
      table += sizeof slot;
      void* address = librarySymbol(library, function);
      if (!address) address = library ? QD_COMMAND(userLibFunctionNotFound) : QD_COMMAND(userLibNotFound);
      *slot = address;
    }
    ++table;
  }
}

// Texts handed to outside functions stay valid for the next 255 conversions.
struct ConversionRing {
  static constexpr int kSize = 256;
  std::unique_ptr<char[]> buffers[kSize];
  size_t capacity[kSize] = {};
  unsigned next = 0;
} ring;

const char* qdStrToCStr(qdStr* str) {
  unsigned slot = ring.next++ % ConversionRing::kSize;
  std::string_view text = strView(str);
  if (!ring.buffers[slot] || ring.capacity[slot] < text.size()) {
    ring.buffers[slot] = std::make_unique<char[]>(text.size() + 1);
    ring.capacity[slot] = text.size();
  }
  std::memcpy(ring.buffers[slot].get(), text.data(), text.size());
  ring.buffers[slot][text.size()] = '\0';
  strRelease(str);
  return ring.buffers[slot].get();
}

qdStr* qdCStrToStr(const char* text) { return strNew(text ? text : ""); }

const SymbolEntry kUserLibSymbols[] = {
    {abi::registeredName(abi::Internal::LoadLibs), QD_COMMAND(qdLoadLibs)},
    {abi::registeredName(abi::Internal::StrToCStr), QD_COMMAND(qdStrToCStr)},
    {abi::registeredName(abi::Internal::CStrToStr), QD_COMMAND(qdCStrToStr)},
};

}  // namespace
}  // namespace qd

namespace qd::userlibs {

void link(RegisterFn reg) { registerTable(reg, kUserLibSymbols); }

bool create() { return true; }

void destroy() {
  for (auto it = loadedLibraries.rbegin(); it != loadedLibraries.rend(); ++it) closeLibrary(*it);
  loadedLibraries.clear();
}

}  // namespace qd::userlibs
