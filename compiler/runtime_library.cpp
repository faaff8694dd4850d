// Reading the registry of the runtime library through runtimeGetRuntime().
#include "runtime_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "abi/host.h"

namespace qbc {

std::string executableFolder() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path = n > 0 ? std::string(self, size_t(n)) : std::string("./x");
  return path.substr(0, path.find_last_of('/'));
}

std::string defaultRuntimeLibrary() {
  if (const char* path = std::getenv("QUENDEL_RUNTIME")) return path;
  return executableFolder() + "/../lib/libquendel.so";
}

std::optional<std::vector<std::string>> runtimeSignatures(const std::string& libraryPath, std::string* error) {
  // Lazy binding: reading the registry calls a handful of the library's functions, so
  // resolving all of its (and its dependencies') symbols up front would be wasted.
  void* library = dlopen(libraryPath.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!library) {
    *error = std::string("cannot load the runtime library: ") + dlerror();
    return std::nullopt;
  }
  auto getRuntime = reinterpret_cast<RuntimeService* (*)()>(dlsym(library, "runtimeGetRuntime"));
  if (!getRuntime) {
    *error = libraryPath + " exports no runtimeGetRuntime";
    return std::nullopt;
  }
  RuntimeService* service = getRuntime();
  std::vector<std::string> signatures;
  // Enumerating to the end leaves the registry empty again, ready for a later link.
  while (const char* signature = service->nextSymbol()) signatures.push_back(signature);
  return signatures;
}

}  // namespace qbc
