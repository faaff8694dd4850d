// Dialogs through the zenity program, so the library links against no toolkit.
#include "dialogs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Passed to posix_spawn so zenity inherits this process's environment, including the display
// variables.
extern char** environ;

namespace velmar {
namespace {

// A variable that is set but empty counts as absent.
bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// Searches PATH as a shell does, an empty element meaning the current folder: "/usr/bin::/bin"
// tries /usr/bin, then ., then /bin; without PATH it uses "/usr/bin:/bin", and it returns "" when
// no candidate is executable.
std::string findZenity() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (true) {
    const size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/zenity";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

struct Outcome {
  int status = -1;  // exit status, -1 when zenity did not run
  std::string output;
};

// Runs zenity when a display exists; its standard output is captured without the final newline.
Outcome runZenity(const std::vector<std::string>& arguments) {
  Outcome outcome;
  if (!hasDisplay()) return outcome;
  const std::string zenity = findZenity();
  if (zenity.empty()) return outcome;

  int pipeEnds[2];
  // O_CLOEXEC keeps both pipe ends out of zenity; only the dup2 copy on standard output survives
  // into the child.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return outcome;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  // Zenity's own warnings go to /dev/null rather than onto the caller's standard error.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(zenity.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  const int spawned = ::posix_spawn(&pid, zenity.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[1024];
    ssize_t n;
    // Reads until end of file; EINTR retries, and any other error stops with what has been read so
    // far.
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
      if (n > 0) outcome.output.append(buffer, size_t(n));
      else if (errno != EINTR) break;
    }
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal counts as 255, a nonzero status that no caller takes as a confirmation.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 255;
  }
  ::close(pipeEnds[0]);
  while (!outcome.output.empty() && outcome.output.back() == '\n') outcome.output.pop_back();
  return outcome;
}

// Empty parts are kept: "a||b" gives "a", "", "b", and "" gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// "Pictures|*.bmp;*.png|All files|*.*" becomes zenity filters "Pictures | *.bmp *.png" …, the
// chosen pair first. "*.*" means every file here, names without a dot included.
std::vector<std::string> filterArguments(std::string_view pattern, int position) {
  std::vector<std::string> filters;
  const auto parts = split(pattern, '|');
  // Parts are taken in pairs, so a trailing part without a partner is ignored.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string filter = std::string(parts[i]) + " |";
    for (std::string_view glob : split(parts[i + 1], ';')) filter += " " + std::string(glob == "*.*" ? "*" : glob);
    filters.push_back("--file-filter=" + filter);
  }
  // Position counts from 1, and 0 or less picks the first pair; with filters A, B, C and position
  // 3, chosen is 2 and the order becomes C, A, B. An out-of-range position leaves the order
  // unchanged.
  const size_t chosen = position > 0 ? size_t(position - 1) : 0;
  if (chosen < filters.size()) std::rotate(filters.begin(), filters.begin() + chosen, filters.begin() + chosen + 1);
  return filters;
}

}  // namespace

int messageBox(std::string_view title, std::string_view text, int kind) {
  // Rejected before anything is printed or shown.
  if (kind < 1 || kind > 3) return 0;
  std::fprintf(stderr, "%.*s: %.*s\n", int(title.size()), title.data(), int(text.size()), text.data());
  std::vector<std::string> arguments = {kind == 1 ? "--info" : "--question", "--no-markup",
                                        "--title=" + std::string(title), "--text=" + std::string(text)};
  if (kind >= 2) {
    arguments.push_back("--ok-label=Yes");
    arguments.push_back("--cancel-label=No");
  }
  if (kind == 3) arguments.push_back("--extra-button=Cancel");
  const Outcome outcome = runZenity(arguments);
  // Kind 1 gives OK whatever happened, even when no box could be shown.
  if (kind == 1) return kButtonOk;
  if (outcome.status == 0) return kButtonYes;
  if (kind == 2) return kButtonNo;
  // Status 1 with nothing printed is the No button; status 1 with output, -1 when zenity did not
  // run, or any other status falls through to Cancel.
  if (outcome.status == 1 && outcome.output.empty()) return kButtonNo;
  return kButtonCancel;  // the Cancel button, a closed box, or no box at all
}

std::string fileRequester(bool save, std::string_view title, std::string_view defaultFile, int patternPosition,
                          std::string_view pattern) {
  std::vector<std::string> arguments = {"--file-selection", "--title=" + std::string(title)};
  if (save) {
    arguments.push_back("--save");
    arguments.push_back("--confirm-overwrite");
  }
  if (!defaultFile.empty()) arguments.push_back("--filename=" + std::string(defaultFile));
  for (std::string& filter : filterArguments(pattern, patternPosition)) arguments.push_back(std::move(filter));
  const Outcome outcome = runZenity(arguments);
  // Any nonzero status, including -1 when zenity could not run, gives "".
  return outcome.status == 0 ? outcome.output : std::string();
}

std::string pathRequester(std::string_view title, std::string_view initialPath) {
  std::vector<std::string> arguments = {"--file-selection", "--directory", "--title=" + std::string(title)};
  if (!initialPath.empty()) {
    std::string start(initialPath);
    // A trailing slash marks the start path as a folder for --filename.
    if (start.back() != '/') start += '/';
    arguments.push_back("--filename=" + start);
  }
  const Outcome outcome = runZenity(arguments);
  return outcome.status == 0 ? outcome.output : std::string();
}

}  // namespace velmar
