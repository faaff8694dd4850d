// qdrun: the outside host. It loads the runtime library, links a module itself and runs
// it with its own debugger, so the run is in debug mode.
//
//   qdrun [--far] [--trace] MODULE.qdm|PROGRAM.bas [ARGUMENTS...]
//
// A .bas program is compiled in memory with checks and statement hooks (qbc --debug), and
// so is a module compiled with --debug: a runtime error names its file and line
// ("main.bas:12: Array index out of bounds").
// Log lines go to standard output, messages to standard error. Exit status: 0 after a
// normal end, 1 after a runtime error, 2 for bad usage or a module that cannot be read or
// linked, 3 when the program does not compile.
// --far places the module's code far from the runtime (more than 2 GiB away), so that
// every call into the runtime goes through a far stub. --trace prints the debugger's
// pause, resume and hook calls to standard error.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "abi/command_line.h"
#include "abi/host_link.h"
#include "abi/module_image.h"
#include "abi/statement_place.h"
#include "os/files.h"
#include "os/private_temp.h"
#ifdef QDRUN_COMPILER
#include "compiler/compile.h"
#include "compiler/runtime_library.h"
#endif

namespace {

class HostDebugger final : public Debugger {
 public:
  explicit HostDebugger(bool trace) : trace_(trace) {}
  void onResume() override { traceLine("[resume]"); }
  void onPause() override { traceLine("[pause]"); }
  void onStatement(int file, int line) override {
    if (trace_) std::fprintf(stderr, "[statement %d %d]\n", file, line);
    place_.statement(file, line);
  }
  void onEnter(int file, int line, int function) override {
    if (trace_) std::fprintf(stderr, "[enter %d %d %d]\n", file, line, function);
    place_.enter();
  }
  void onLeave() override {
    traceLine("[leave]");
    place_.leave();
  }
  void onLog(const char* text) override {
    std::printf("%s\n", text);
    std::fflush(stdout);
  }
  void onMessage(const char* text, bool serious) override {
    // A program compiled with statement hooks names the statement that failed.
    std::string where = serious ? place_.prefix(files) : std::string();
    std::fprintf(stderr, "%s%s\n", where.c_str(), text);
    if (serious) failed = true;
  }
  bool failed = false;
  std::vector<std::string> files;  // source files of a debug module, by file number

 private:
  void traceLine(const char* text) {
    if (trace_) std::fprintf(stderr, "%s\n", text);
  }
  bool trace_;
  qd::StatementPlace place_;
};

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Compiles a .bas program in memory, in debug mode, against the loaded runtime's commands.
std::optional<std::string> compileSource(const std::string& path, RuntimeService& service, std::vector<std::string>& files) {
#ifdef QDRUN_COMPILER
  std::vector<std::string> signatures;
  while (const char* signature = service.nextSymbol()) signatures.push_back(signature);
  qbc::CommandTable commands = qbc::CommandTable::fromSignatures(signatures);
  qbc::CompileOptions options;
  options.debug = true;
  options.declarationFiles = qbc::findDeclarationFiles(qbc::executableFolder());
  qbc::Diagnostics diags;
  qbc::CompileResult result;
  bool ok = qbc::compileProgram(path, qbc::diskLoader(), commands, options, diags, result);
  if (diags.errorCount() > 0) {
    std::fputs(diags.format().c_str(), stderr);
    return std::nullopt;
  }
  if (!ok) {
    std::fprintf(stderr, "qdrun: %s\n", result.toolError.c_str());
    return std::nullopt;
  }
  files = result.files;
  return result.image;
#else
  (void)service;
  (void)files;
  std::fprintf(stderr, "qdrun: %s: this qdrun was built without the compiler\n", path.c_str());
  return std::nullopt;
#endif
}

std::string runtimeLibraryPath() {
  if (const char* path = std::getenv("QUENDEL_RUNTIME")) return path;
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string(".");
  dir = dir.substr(0, dir.find_last_of('/'));
  return dir + "/../lib/libquendel.so";
}

// Exit statuses: distinct for a program that does not compile and a module that does not link.
enum Exit { kEnded = 0, kRuntimeError = 1, kUsageOrSetup = 2, kLinkFailed = 2, kCompileErrors = 3 };

constexpr const char kUsage[] =
    "usage: qdrun [--far] [--trace] MODULE.qdm|PROGRAM.bas [ARGUMENTS...]\n"
    "Runs a module, or compiles a .bas program in memory with checks (qbc --debug) and runs it.\n"
    "  --far      place the module's code far from the runtime: every runtime call through a stub\n"
    "  --trace    print the debugger's pause, resume and statement hooks on standard error\n"
    "Exit status: 0 normal end, 1 runtime error, 2 bad usage or a module that cannot be read or\n"
    "linked, 3 a program with compile errors.\n";

int usage() {
  std::fputs(kUsage, stderr);
  return kUsageOrSetup;
}

}  // namespace

int main(int argc, char** argv) {
  bool far = false, trace = false;
  int first = 1;
  for (; first < argc && argv[first][0] == '-' && argv[first][1] == '-'; ++first) {
    if (!std::strcmp(argv[first], "--help")) {
      std::fputs(kUsage, stdout);
      return kEnded;
    }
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
    return kUsageOrSetup;
  }
  auto getRuntime = reinterpret_cast<RuntimeService* (*)()>(dlsym(library, "runtimeGetRuntime"));
  if (!getRuntime) {
    std::fprintf(stderr, "qdrun: %s exports no runtimeGetRuntime\n", libraryPath.c_str());
    return kUsageOrSetup;
  }
  RuntimeService* service = getRuntime();

  HostDebugger debugger(trace);
  std::optional<std::string> image;
  if (endsWith(argv[first], ".bas")) {
    image = compileSource(argv[first], *service, debugger.files);
    if (!image) return kCompileErrors;
  } else {
    image.emplace();
    if (!qd::readWholeFile(argv[first], *image)) {
      std::fprintf(stderr, "qdrun: cannot read %s\n", argv[first]);
      return kUsageOrSetup;
    }
    debugger.files = qd::debugFileNames(*image);
  }
  qd::LinkOptions options;
  if (far) options.placeHint = qd::kFarPlacement;
  qd::LinkResult linked = qd::linkImage(*image, *service, options);
  switch (linked.status) {
    case qd::LinkResult::Status::BadModule:
      std::fprintf(stderr, "%s\n", qd::kBadModuleMessage);
      return kLinkFailed;
    case qd::LinkResult::Status::MissingSymbol:
      std::fprintf(stderr, "%s%s\n", qd::kMissingSymbolMessage, linked.missingSymbol.c_str());
      return kLinkFailed;
    case qd::LinkResult::Status::Ok:
      break;
  }
  if (trace) std::fprintf(stderr, "[linked, %zu far stubs]\n", linked.farStubs);

  std::string commandLine = qd::joinArguments(argc - first - 1, argv + first + 1);
  service->execute(reinterpret_cast<RuntimeService::Entry>(linked.entry), commandLine.c_str(), &debugger);
  service->shutdown();
  return debugger.failed ? kRuntimeError : kEnded;
}
