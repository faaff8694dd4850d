// File access for archives and extracted files; POSIX calls only, so the library needs
// nothing beyond the C library.
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velmar {
namespace {

// Loops over partial writes; EINTR retries, and an error or a zero-byte write gives false.
bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

// "a/b" gives "a", "/b" gives "/", and "b" gives ".".
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A fresh file next to `path`, opened for writing; its name goes to `tempPath`.
int createTemporary(const std::string& path, std::string& tempPath) {
  // Names combine the process id, a counter and the clock's nanoseconds; only EEXIST leads to
  // another try, at most 100 in all, and any other open error returns at once.
  static unsigned counter = 0;
  const std::string folder = folderOf(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "/.velmar-%d-%u-%lx", int(::getpid()), ++counter, long(now.tv_nsec));
    tempPath = folder + suffix;
    // O_EXCL never reuses an existing name, and O_NOFOLLOW refuses a symbolic link in its place.
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool MemorySource::readAt(uint64_t offset, void* out, size_t count) const {
  // Written so that offset plus count is never computed, which keeps a huge offset from wrapping.
  if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
  if (count > 0) std::memcpy(out, bytes_.data() + offset, count);
  return true;
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileSource::open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st;
  // The size is taken once here; growth of the file afterwards is not seen by readAt's callers.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size_ = uint64_t(st.st_size);
  return true;
}

bool FileSource::readAt(uint64_t offset, void* out, size_t count) const {
  auto* bytes = static_cast<uint8_t*>(out);
  while (count > 0) {
    const ssize_t n = ::pread(fd_, bytes, count, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    // A zero return means end of file before count bytes, which counts as failure.
    if (n <= 0) return false;
    bytes += n;
    offset += uint64_t(n);
    count -= size_t(n);
  }
  return true;
}

// Writes a temporary file in the same folder and renames it over path, so readers see either the
// old content or the new content whole; the temporary file is removed on any failure.
bool replaceFile(const std::string& path, std::span<const uint8_t> data) {
  std::string tempPath;
  const int fd = createTemporary(path, tempPath);
  if (fd < 0) return false;
  const bool written = writeAll(fd, data.data(), data.size());
  // close is checked too, since a write error can surface only when the file is closed.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(tempPath.c_str(), path.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return false;
  }
  return true;
}

bool appendToFile(const std::string& path, std::span<const uint8_t> data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const off_t oldEnd = ::lseek(fd, 0, SEEK_END);
  bool ok = oldEnd >= 0 && writeAll(fd, data.data(), data.size());
  // A failed append is cut back to the old end, so no partial entry is left after the last whole
  // one.
  if (!ok && oldEnd >= 0) (void)!::ftruncate(fd, oldEnd);
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace velmar
