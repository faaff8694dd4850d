// Case-insensitive, separator-tolerant path resolution; see path_resolve.h.
#include "os/path_resolve.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace qd {
namespace {

// Uses lstat, so a symbolic link whose target is missing still counts as an existing entry and is
// kept as written rather than looked up again.
bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Folds only A to Z, whatever the locale, so letters outside ASCII must match exactly.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// The entry of `folder` whose name equals `name` ignoring case, or "" when there is none.
std::string findCaseVariant(const std::string& folder, std::string_view name) {
  // An empty folder, as for the first component of a relative path, means the current directory.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate = entry->d_name;
    // Keeps the bytewise smallest of several case variants, so the result does not depend on
    // readdir's order: for "readme" with "ReadMe" and "README" present, "README" wins because 'E'
    // sorts before 'e'.
    if (equalIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  ::closedir(dir);
  return best;
}

// Empty components are dropped, so "a//b/" gives "a" and "b"; the views point into path, which
// must outlive them.
std::vector<std::string_view> splitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::string resolvePath(std::string_view path) {
  std::string written(path);
  for (char& c : written)
    if (c == '\\') c = '/';
  if (written.empty() || exists(written)) return written;

  // Splitting drops the leading and trailing separators, so both are remembered here and put back.
  const bool absolute = written.front() == '/';
  const bool trailingSeparator = written.back() == '/';
  std::string resolved = absolute ? "/" : "";
  const auto parts = splitComponents(written);
  bool matching = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    // Taken before the separator is added, so the first relative component is looked up in "" (the
    // current directory) and an absolute one in "/".
    const std::string folder = resolved;
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    // "." and "..", and every component after the first one that matched nothing, are appended
    // unchanged.
    if (matching && part != "." && part != "..") {
      if (exists(resolved + std::string(part))) {
        resolved += part;
        continue;
      }
      const std::string variant = findCaseVariant(folder, part);
      if (!variant.empty()) {
        resolved += variant;
        continue;
      }
      // Nothing below an unmatched component can exist, so no later component is looked up.
      matching = false;
    }
    resolved += part;
  }
  // Restores the trailing separator, so "Data\Save\" ends in "/" after resolution.
  if (trailingSeparator && !resolved.empty() && resolved.back() != '/') resolved += '/';
  return resolved;
}

}  // namespace qd
