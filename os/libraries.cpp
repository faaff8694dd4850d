#include "os/libraries.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "os/path_resolve.h"

namespace qd {
namespace {

std::string executableFolder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string dir(path, size_t(n));
  return dir.substr(0, dir.find_last_of('/'));
}

// "x.dll" -> x.dll, x.so, libx.so; other names are tried as given and with .so.
std::vector<std::string> fileNames(const std::string& name) {
  std::string stem = name;
  size_t dot = stem.find_last_of('.');
  if (dot != std::string::npos && dot > 0) stem.erase(dot);
  return {name, stem + ".so", "lib" + stem + ".so"};
}

void* tryOpen(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

}  // namespace

void* openLibrary(const std::string& name, const std::string& extraFolder) {
  if (name.empty()) return nullptr;
  // A name with a folder part is a path of the program's, resolved like any other.
  if (name.find_first_of("/\\") != std::string::npos) return tryOpen(resolvePath(name));

  const std::string exe = executableFolder();
  std::vector<std::string> folders = {exe, exe + "/../lib"};
  for (const std::string& file : fileNames(name)) {
    for (const std::string& folder : folders)
      if (void* lib = tryOpen(folder + "/" + file)) return lib;
    if (void* lib = tryOpen(file)) return lib;
  }
  if (!extraFolder.empty())
    for (const std::string& file : fileNames(name))
      if (void* lib = tryOpen(resolvePath(extraFolder + "/" + file))) return lib;
  return nullptr;
}

void* librarySymbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

void closeLibrary(void* library) {
  if (library) dlclose(library);
}

}  // namespace qd
