// The run's private temporary folder; see private_temp.h.
#include "os/private_temp.h"

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qd {
namespace {

// The folder, kept in static storage so that the exit handler needs no allocation.
char folder[4096];

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;
}

void removeFolder() {
  if (folder[0]) ::nftw(folder, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// A child that waits for the end of the process (the pipe's write end closes with it, so
// the read sees the end of file) and then removes the folder. It leaves the process
// group, so that a terminal's Ctrl-C does not end it first.
void startWatcher() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return;
  }
  if (pid > 0) {
    ::close(ends[0]);
    return;  // the write end stays open, unseen, until the process ends
  }
  ::setsid();
  ::signal(SIGINT, SIG_IGN);
  ::signal(SIGHUP, SIG_IGN);
  ::signal(SIGTERM, SIG_IGN);
  const int null = ::open("/dev/null", O_RDWR);
  for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != ends[0]) ::close(fd);
  char byte;
  while (::read(ends[0], &byte, 1) < 0 && errno == EINTR) {
  }
  removeFolder();
  ::_exit(0);
}

}  // namespace

std::string setUpPrivateTempFolder() {
  // An empty variable counts as unset, as it does on Windows.
  const char* temp = std::getenv("TEMP");
  const char* tmp = std::getenv("TMP");
  const bool needTemp = !temp || !*temp, needTmp = !tmp || !*tmp;
  if (!needTemp && !needTmp) return {};

  std::string base = "/tmp";
  struct stat st;
  if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir && *tmpdir && ::stat(tmpdir, &st) == 0 && S_ISDIR(st.st_mode))
    base = tmpdir;
  if (base.back() == '/') base.pop_back();

  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string path;
  for (int attempt = 0;; ++attempt) {
    unsigned char random[12];
    if (::getrandom(random, sizeof random, 0) != sizeof random || attempt == 100) return {};
    std::string name = "quendel-";
    for (unsigned char r : random) name += kLetters[r % 36];
    path = base + "/" + name;
    if (::mkdir(path.c_str(), 0700) == 0) break;
    if (errno != EEXIST) return {};
  }
  if (path.size() >= sizeof folder || ::chmod(path.c_str(), 0700) != 0) {
    ::rmdir(path.c_str());
    return {};
  }
  std::strcpy(folder, path.c_str());
  std::atexit(removeFolder);
  startWatcher();
  if (needTemp) ::setenv("TEMP", folder, 1);
  if (needTmp) ::setenv("TMP", folder, 1);
  return path;
}

}  // namespace qd
