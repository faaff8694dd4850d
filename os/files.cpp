// Whole-file reads; see files.h. POSIX calls only, so small libraries can link it.
#include "os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qd {
namespace {

// The file's size, or -1 when it is no regular file.
int64_t regularFileSize(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

bool readFully(int fd, char* bytes, size_t count) {
  off_t offset = 0;
  while (count > 0) {
    const ssize_t n = ::pread(fd, bytes, count, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    offset += n;
    count -= size_t(n);
  }
  return true;
}

template <class Bytes>
bool readInto(const std::string& path, Bytes& out, size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const int64_t size = regularFileSize(fd);
  bool ok = size >= 0 && uint64_t(size) <= limit;
  if (ok) {
    out.resize(size_t(size));
    ok = readFully(fd, reinterpret_cast<char*>(out.data()), out.size());
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t limit) {
  return readInto(path, out, limit);
}

bool readWholeFile(const std::string& path, std::string& out, size_t limit) {
  return readInto(path, out, limit);
}

}  // namespace qd
