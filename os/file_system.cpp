// The file-system object; see file_system.h.
#include "os/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "os/path_resolve.h"

namespace {

// The one object that open() made, or null when none exists or it was closed.
gxFileSystem* theFileSystem = nullptr;

// Folds ASCII letters only; other bytes compare unchanged.
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// NTFS order: names compared with letters folded to capitals, ties broken bytewise.
bool listedBefore(const std::string& a, const std::string& b) {
  // "b.txt" comes before "C.txt" ('B' < 'C'). "ab" comes before "ABC", the shorter name winning
  // when one is a prefix. "ABC" comes before "abc": they are equal folded, so bytewise order
  // decides.
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(upper(a[i]));
    const unsigned char y = static_cast<unsigned char>(upper(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

bool isRootFolder(const std::string& folder) {
  char real[PATH_MAX];
  // realpath follows links and "..", so "/tmp/.." counts as the root. A folder that cannot be
  // resolved counts as not the root.
  return ::realpath(folder.c_str(), real) && std::string(real) == "/";
}

// The program's folder name as a resolved path ending in "/" ("" stands for the root,
// as "\" + "*" does).
std::string folderPath(const std::string& folder) {
  std::string path = folder;
  // "data" becomes "data/", and "" becomes "/". A trailing backslash is kept as it is.
  if (path.empty() || (path.back() != '/' && path.back() != '\\')) path += '/';
  return qd::resolvePath(path);
}

}  // namespace

namespace qd {

bool listFolder(const std::string& folder, std::vector<std::string>& names) {
  // names is cleared only after the folder opens, so a failure leaves the caller's list untouched.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  names.clear();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end(), listedBefore);
  // The "." and ".." that readdir gives were dropped above. Outside the root they are put back at
  // the front, ahead of the sorted names.
  if (!isRootFolder(folder.empty() ? "." : folder)) names.insert(names.begin(), {".", ".."});
  return true;
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  // "*.*" matches every name, even one without a dot.
  if (pattern == "*.*") return true;
  // Iterative matching with one backtracking point (the last "*").
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  // Matching "a*c" against "abbc": "a" matches, and the star is saved at n=1. "c" fails against
  // "b" twice, and each time the star takes one more byte. "c" then matches the last byte, so the
  // result is true.
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left at the pattern's end match nothing, so "ab*" matches "ab".
  return p == pattern.size();
}

}  // namespace qd

gxFileSystem* gxFileSystem::open() {
  // Only one may exist at a time; open() again returns null until close().
  if (theFileSystem) return nullptr;
  return theFileSystem = new gxFileSystem;
}

gxFileSystem* gxFileSystem::instance() { return theFileSystem; }

void gxFileSystem::close() {
  // Deletes the object itself; the caller's pointer is dangling afterwards.
  if (theFileSystem == this) theFileSystem = nullptr;
  delete this;
}

gxFileSystem::~gxFileSystem() {
  for (gxDir* dir : dirs_) delete dir;
}

gxDir* gxFileSystem::openDir(const std::string& folder) {
  std::vector<std::string> names;
  // The listing is taken now, so later changes to the folder do not show in this gxDir.
  if (!qd::listFolder(folderPath(folder), names)) return nullptr;
  gxDir* dir = new gxDir(std::move(names));
  dirs_.insert(dir);
  return dir;
}

void gxFileSystem::closeDir(gxDir* dir) {
  // A pointer this object does not hold is ignored, so closing twice deletes once.
  if (dirs_.erase(dir)) delete dir;
}

std::string gxFileSystem::currentDir() const {
  char path[PATH_MAX];
  if (!::getcwd(path, sizeof path)) return {};
  std::string dir = path;
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool gxFileSystem::changeDir(const std::string& folder) const {
  // An empty name fails without touching the current folder.
  return !folder.empty() && ::chdir(qd::resolvePath(folder).c_str()) == 0;
}

bool gxFileSystem::createDir(const std::string& folder) const {
  return !folder.empty() && ::mkdir(qd::resolvePath(folder).c_str(), 0777) == 0;
}

bool gxFileSystem::deleteDir(const std::string& folder) const {
  return !folder.empty() && ::rmdir(qd::resolvePath(folder).c_str()) == 0;
}

int gxFileSystem::fileSize(const std::string& file) const {
  std::string path = qd::resolvePath(file);
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A wildcard in the last part picks the first matching name in listing order. That can be "." or
  // "..", which are folders and give 0.
  if (name.find_first_of("*?") != std::string::npos) {
    // The first entry of the folder's listing that matches.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::vector<std::string> names;
    if (!qd::listFolder(folder, names)) return 0;
    auto match = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return qd::wildcardMatch(name, n); });
    if (match == names.end()) return 0;
    path = folder + *match;
  }
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  // The size is cut to 32 bits. 5 GiB (5368709120) gives 1073741824, and sizes from 2 GiB up to 4
  // GiB come out negative.
  return int(uint32_t(uint64_t(st.st_size)));
}

int gxFileSystem::fileType(const std::string& path) const {
  struct stat st;
  if (path.empty() || ::stat(qd::resolvePath(path).c_str(), &st) != 0) return 0;
  // stat follows links, so a link to a folder gives 2. A missing path gives 0.
  return S_ISDIR(st.st_mode) ? 2 : 1;
}

namespace {

// Closes the descriptor when it leaves scope, unless fd was set to -1 first.
struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

bool copyBytes(int in, int out) {
  // copy_file_range lets the kernel copy (or share extents); plain reads and writes
  // where it cannot.
  for (;;) {
    // With null offsets both file offsets advance. If the fallback starts after some bytes went
    // this way, it goes on from where they stopped. Each call moves at most 1 GiB.
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
    if (n == 0) return true;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    // Only the errors that mean the kernel cannot copy these files drop to plain reads and writes;
    // any other is a failed copy.
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
    break;
  }
  std::unique_ptr<char[]> buffer(new char[1 << 16]);
  for (;;) {
    ssize_t n = ::read(in, buffer.get(), 1 << 16);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buffer.get() + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
  }
}

}  // namespace

bool gxFileSystem::copyFile(const std::string& from, const std::string& to) const {
  if (from.empty() || to.empty()) return false;
  const std::string source = qd::resolvePath(from);
  const std::string destination = qd::resolvePath(to);
  FdCloser in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat sourceStat;
  if (in.fd < 0 || ::fstat(in.fd, &sourceStat) != 0 || !S_ISREG(sourceStat.st_mode)) return false;

  struct stat destinationStat;
  if (::stat(destination.c_str(), &destinationStat) == 0) {
    // Copying a file onto itself (the same device and inode) fails.
    if (destinationStat.st_dev == sourceStat.st_dev && destinationStat.st_ino == sourceStat.st_ino) return false;
    // A read-only destination (no write bit, as the Windows attribute) stays, for root too.
    if (!S_ISREG(destinationStat.st_mode) || (destinationStat.st_mode & 0222) == 0 ||
        ::access(destination.c_str(), W_OK) != 0)
      return false;
  }

  const size_t slash = destination.find_last_of('/');
  // The temporary file sits in the destination's folder so the rename stays on one file system.
  // For "/x/out.bin" it is "/x/.qdcopy-XXXXXX".
  std::string temporary = (slash == std::string::npos ? std::string() : destination.substr(0, slash + 1)) + ".qdcopy-XXXXXX";
  FdCloser out{::mkostemp(temporary.data(), O_CLOEXEC)};
  if (out.fd < 0) return false;
  const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
  // The source's mode bits and access and change times go to the copy before it replaces anything.
  const bool copied = copyBytes(in.fd, out.fd) && ::fchmod(out.fd, sourceStat.st_mode & 07777) == 0 &&
                      ::futimens(out.fd, times) == 0;
  // A failed close counts as a failed copy. fd is set to -1 so that FdCloser does not close it
  // again.
  const bool closed = ::close(out.fd) == 0;
  out.fd = -1;
  // The destination is replaced only by a complete copy. Any failure removes the temporary file
  // and leaves the old destination as it was.
  if (!copied || !closed || ::rename(temporary.c_str(), destination.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool gxFileSystem::deleteFile(const std::string& file) const {
  if (file.empty()) return false;
  const std::string path = qd::resolvePath(file);
  struct stat st;
  // lstat means a link is removed itself rather than its target. Folders are refused.
  if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}
