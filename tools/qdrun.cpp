// qdrun: the outside host. It loads the runtime library, links a module itself and runs
// it with its own debugger, so the run is in debug mode.
//
//   qdrun [--far] [--trace] MODULE.qdm [ARGUMENTS...]
//
// Log lines go to standard output, messages to standard error. Exit status: 0 after a
// normal end, 1 after a runtime error, 2 when the module cannot be linked.
// --far places the module's code far from the runtime (more than 2 GiB away), so that
// every call into the runtime goes through a far stub. --trace prints the debugger's
// pause, resume and hook calls to standard error.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/command_line.h"
#include "core/host_link.h"
#include "gx/private_temp.h"

namespace {

class HostDebugger final : public Debugger {
 public:
  explicit HostDebugger(bool trace) : trace_(trace) {}
  void onResume() override { traceLine("[resume]"); }
  void onPause() override { traceLine("[pause]"); }
  void onStatement(int a, int b) override {
    if (trace_) std::fprintf(stderr, "[statement %d %d]\n", a, b);
  }
  void onEnter(int a, int b, int c) override {
    if (trace_) std::fprintf(stderr, "[enter %d %d %d]\n", a, b, c);
  }
  void onLeave() override { traceLine("[leave]"); }
  void onLog(const char* text) override {
    std::printf("%s\n", text);
    std::fflush(stdout);
  }
  void onMessage(const char* text, bool serious) override {
    std::fprintf(stderr, "%s\n", text);
    if (serious) failed = true;
  }
  bool failed = false;

 private:
  void traceLine(const char* text) {
    if (trace_) std::fprintf(stderr, "%s\n", text);
  }
  bool trace_;
};

std::string runtimeLibraryPath() {
  if (const char* path = std::getenv("QUENDEL_RUNTIME")) return path;
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string(".");
  dir = dir.substr(0, dir.find_last_of('/'));
  return dir + "/../lib/libquendel.so";
}

int usage() {
  std::fprintf(stderr, "usage: qdrun [--far] [--trace] MODULE.qdm [ARGUMENTS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool far = false, trace = false;
  int first = 1;
  for (; first < argc && argv[first][0] == '-' && argv[first][1] == '-'; ++first) {
    if (!std::strcmp(argv[first], "--far")) far = true;
    else if (!std::strcmp(argv[first], "--trace")) trace = true;
    else return usage();
  }
  if (first >= argc) return usage();
  qd::setUpPrivateTempFolder();  // TEMP and TMP for the run, removed at exit

  std::string libraryPath = runtimeLibraryPath();
  void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "qdrun: cannot load the runtime library: %s\n", dlerror());
    return 2;
  }
  auto getRuntime = reinterpret_cast<RuntimeService* (*)()>(dlsym(library, "runtimeGetRuntime"));
  if (!getRuntime) {
    std::fprintf(stderr, "qdrun: %s exports no runtimeGetRuntime\n", libraryPath.c_str());
    return 2;
  }
  RuntimeService* service = getRuntime();

  std::optional<std::string> image = qd::readWholeFile(argv[first]);
  if (!image) {
    std::fprintf(stderr, "qdrun: cannot read %s\n", argv[first]);
    return 2;
  }
  qd::LinkOptions options;
  if (far) options.placeHint = qd::kFarPlacement;
  qd::LinkResult linked = qd::linkImage(*image, *service, options);
  switch (linked.status) {
    case qd::LinkResult::Status::BadModule:
      std::fprintf(stderr, "%s\n", qd::kBadModuleMessage);
      return 2;
    case qd::LinkResult::Status::MissingSymbol:
      std::fprintf(stderr, "%s%s\n", qd::kMissingSymbolMessage, linked.missingSymbol.c_str());
      return 2;
    case qd::LinkResult::Status::Ok:
      break;
  }
  if (trace) std::fprintf(stderr, "[linked, %zu far stubs]\n", linked.farStubs);

  std::string commandLine = qd::joinArguments(argc - first - 1, argv + first + 1);
  HostDebugger debugger(trace);
  service->execute(reinterpret_cast<RuntimeService::Entry>(linked.entry), commandLine.c_str(), &debugger);
  service->shutdown();
  return debugger.failed ? 1 : 0;
}
