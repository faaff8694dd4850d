// Starting programs and documents, and the system's folders and names; see system.h.
#include "os/system.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "os/path_resolve.h"

// The process's environment, handed unchanged to every child.
extern char** environ;

namespace qd {
namespace {

// stat follows links; the file must be regular and executable by this process.
bool isExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// A scheme is letters, digits, "+", "-" and "." before the first colon; "C:\game.exe" fails
// because its colon is followed by "\" rather than "//".
bool looksLikeUrl(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = text[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))
      return false;
  }
  // The second test compares everything through the colon with the whole literal, so only a scheme
  // of exactly "mailto", in lower case, passes.
  return text.compare(colon, 3, "://") == 0 || text.compare(0, colon + 1, "mailto:") == 0;
}

// posix_spawn (or posix_spawnp for a bare name) with the arguments; the child is reaped
// by a detached thread so that it never lingers as a zombie.
bool spawn(const std::string& file, const std::vector<std::string>& arguments, bool searchPath) {
  // argv points into arguments, which outlive the spawn call; it ends with the null the spawn
  // functions require.
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The child starts with no signal blocked and every signal at its default action,
  // whatever the runtime or its libraries set for themselves.
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setsigdefault(&attributes, &all);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid;
  // posix_spawnp searches PATH for a name without "/"; posix_spawn takes file as a path.
  const int failed = searchPath ? ::posix_spawnp(&pid, file.c_str(), nullptr, &attributes, argv.data(), environ)
                                : ::posix_spawn(&pid, file.c_str(), nullptr, &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  // The spawn functions return an error number instead of setting errno; nonzero means no child
  // was started.
  if (failed) return false;
  // The thread copies pid and retries waitpid after EINTR until the child is reaped.
  std::thread([pid] {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// Success means only that xdg-open was started, not that it could open the target.
bool openDocument(const std::string& target) { return spawn("xdg-open", {"xdg-open", target}, true); }

}  // namespace

// Example: a "b c" \"d gives a, then b c, then "d; a lone "" gives one empty argument, since a
// quote alone marks an argument as started.
std::vector<std::string> splitParameters(const std::string& parameters) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false, quoted = false;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const char c = parameters[i];
    // A backslash not followed by a quote is kept literally, so C:\dir stays as typed.
    if (c == '\\' && i + 1 < parameters.size() && parameters[i + 1] == '"') {
      current += '"';
      inArgument = true;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      // Runs of blanks produce no empty arguments, because only a started argument is pushed.
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}

bool startProgram(const std::string& program, const std::string& parameters) {
  if (program.empty()) return false;
  // URLs go to the opener before any path resolution.
  if (looksLikeUrl(program)) return openDocument(program);

  std::vector<std::string> arguments = splitParameters(parameters);
  // Decided on the name as given, before resolution could change its form.
  const bool hasFolder = program.find_first_of("/\\") != std::string::npos;
  std::string path = resolvePath(program);
  if (!hasFolder) {
    if (!exists(path)) {
      // A bare name that is not in the current folder: a program on PATH.
      arguments.insert(arguments.begin(), program);
      return spawn(program, arguments, true);
    }
    // "Game.exe" resolved to "game.exe" becomes "./game.exe", naming the file in the current
    // folder both as the spawned path and as argv[0].
    path = "./" + path;
  }
  if (isExecutableFile(path)) {
    arguments.insert(arguments.begin(), path);
    return spawn(path, arguments, false);
  }
  // An existing non-executable file or folder goes to the opener; a missing path is false.
  return exists(path) && openDocument(path);
}

std::string applicationFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string folder(path, size_t(n));
  // Keeping the last "/" gives "/opt/app/bin/" for "/opt/app/bin/run".
  return folder.substr(0, folder.find_last_of('/') + 1);
}

std::string temporaryFolder() {
  std::string folder = "/tmp";
  // The first of these set to a non-empty value wins; an empty one counts as unset.
  for (const char* name : {"TMP", "TEMP", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      folder = value;
      break;
    }
  }
  // folder is never empty here: it is "/tmp" or a non-empty value.
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string operatingSystemName() {
  struct utsname names;
  // Without uname the release is left off.
  if (::uname(&names) != 0) return "Linux";
  return std::string("Linux ") + names.release;
}

std::string processorName() {
#if defined(__x86_64__) || defined(__i386__)
  return "Intel";
#else
  struct utsname names;
  return ::uname(&names) == 0 ? names.machine : "";
#endif
}

}  // namespace qd
