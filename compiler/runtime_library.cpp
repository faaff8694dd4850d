// Reading the registry of the runtime library through runtimeGetRuntime(), or the copy of
// it that the build keeps next to the library.
#include "runtime_library.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "abi/host.h"
#include "os/files.h"

namespace qbc {
namespace {

bool olderThan(const struct stat& a, const struct stat& b) {
  return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec < b.st_mtim.tv_sec : a.st_mtim.tv_nsec < b.st_mtim.tv_nsec;
}

// The saved signatures, unless the file is missing, older than the library (which was
// built again since) or cut short.
std::optional<std::vector<std::string>> savedSignatures(const std::string& libraryPath) {
  std::string path = signaturesFileOf(libraryPath);
  struct stat library, saved;
  if (stat(libraryPath.c_str(), &library) != 0 || stat(path.c_str(), &saved) != 0 || olderThan(saved, library))
    return std::nullopt;
  std::string text;
  if (!qd::readWholeFile(path, text) || text.empty() || text.back() != '\n') return std::nullopt;
  std::vector<std::string> signatures;
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    signatures.emplace_back(text, start, end - start);
  }
  return signatures;
}

}  // namespace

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

std::string signaturesFileOf(const std::string& libraryPath) { return libraryPath + ".signatures"; }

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

std::optional<std::vector<std::string>> librarySignatures(const std::string& libraryPath, std::string* error) {
  if (std::optional<std::vector<std::string>> saved = savedSignatures(libraryPath)) return saved;
  return runtimeSignatures(libraryPath, error);
}

bool saveSignatures(const std::vector<std::string>& signatures, const std::string& path) {
  // Written aside and renamed, so that a compiler starting meanwhile reads the old file
  // or the new one, never half of one.
  std::string partial = path + ".partial";
  for (const std::string& s : signatures)
    if (s.find('\n') != std::string::npos) return false;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (const std::string& s : signatures) out << s << '\n';
    if (!out.flush()) return false;
  }
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace qbc
