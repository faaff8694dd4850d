// The CallDLL cache; see calldll.h.
#include "os/calldll.h"

#include <map>

#include "os/libraries.h"

namespace qd {
namespace {

// An open library's handle and the symbols already found in it, keyed by function name.
struct Library {
  void* handle;
  std::map<std::string, void*> functions;
};

std::map<std::string, Library>& cache() {
  static std::map<std::string, Library> libraries;
  return libraries;
}

}  // namespace

// Both a library and a symbol are cached only after they are found. A failed symbol lookup still
// leaves its library cached and open.
CallDllFunction callDllFunction(const std::string& library, const std::string& function) {
  auto entry = cache().find(library);
  if (entry == cache().end()) {
    void* handle = openLibrary(library);
    if (!handle) return nullptr;
    entry = cache().emplace(library, Library{handle, {}}).first;
  }
  Library& lib = entry->second;
  auto found = lib.functions.find(function);
  if (found == lib.functions.end()) {
    void* address = librarySymbol(lib.handle, function.c_str());
    if (!address) return nullptr;
    found = lib.functions.emplace(function, address).first;
  }
  return reinterpret_cast<CallDllFunction>(found->second);
}

void clearCallDllCache() {
  // Each cached handle goes to closeLibrary before the map empties, so the next lookup opens the
  // library afresh.
  for (auto& [name, lib] : cache()) closeLibrary(lib.handle);
  cache().clear();
}

}  // namespace qd
