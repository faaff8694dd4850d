// qbc: the Quendel Basic compiler.
//
//   qbc [--debug] [--as] [--time] [-S] [-o OUTPUT] PROGRAM.bas
//   qbc --describe NAME
//   qbc --help
//
// Writes PROGRAM.qdm (a program module); with -o NAME an executable (the launcher with the
// module appended), or the module itself when NAME ends in .qdm; with -S the assembly
// (PROGRAM.s, or -o NAME). --debug adds array, vector and null-object checks and the
// statement hooks that let a debugging host name the file and line of a runtime error.
// --as assembles with GNU as instead of the built-in assembler (the same module, slower).
// --time prints the time each stage took on stderr. --describe prints a command's signature
// and its entry of the command reference.
// Exit status: 0 compiled, 1 errors in the program, 2 bad usage or a tool failure.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "compile.h"
#include "describe.h"
#include "huge_page_heap.h"
#include "abi/host_link.h"
#include "abi/module_image.h"
#include "os/files.h"
#include "runtime_library.h"

namespace {

// Each option with its one line of help; `-o` takes the next argument.
struct Option {
  const char* name;
  const char* help;
};
constexpr Option kOptions[] = {
    {"-o OUTPUT", "write OUTPUT: an executable, or a module when it ends in .qdm (default PROGRAM.qdm)"},
    {"-S", "write the x86-64 assembly instead (PROGRAM.s, or -o OUTPUT)"},
    {"--debug", "add index and object checks and the file and line of each statement"},
    {"--as", "assemble with GNU as instead of the built-in assembler"},
    {"--time", "print the time each stage took on standard error"},
    {"--describe NAME", "print the signature and description of the command NAME and exit"},
    {"--help", "print this help and exit"},
};
constexpr const char kUsage[] = "usage: qbc [--debug] [--as] [--time] [-S] [-o OUTPUT] PROGRAM.bas\n";

int help() {
  std::fputs(kUsage, stdout);
  std::puts("Compiles a Quendel Basic program into a module or an executable.\n");
  for (const Option& o : kOptions) std::printf("  %-15s %s\n", o.name, o.help);
  std::puts("\nExit status: 0 compiled, 1 errors in the program, 2 bad usage or a tool failure.");
  return 0;
}

int usage(const std::string& problem) {
  std::fprintf(stderr, "qbc: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string withExtension(const std::string& path, const std::string& ext) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
  return stem + ext;
}

bool writeOutput(const std::string& path, const std::string& bytes, bool executable) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (!out) return false;
  if (executable) chmod(path.c_str(), 0755);
  return true;
}

int describe(const std::string& name) {
  std::string error;
  std::optional<qbc::CommandTable> commands = qbc::loadRuntimeCommands(qbc::defaultRuntimeLibrary(), &error);
  if (!commands) {
    std::fprintf(stderr, "qbc: %s\n", error.c_str());
    return 2;
  }
  std::string text = qbc::describeCommand(*commands, name, qbc::defaultReferenceTable());
  if (text.empty()) {
    std::fprintf(stderr, "qbc: no command is named '%s'\n", name.c_str());
    return 1;
  }
  std::fputs(text.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qbc::useHugePageHeap();
  qbc::CompileOptions options;
  bool assemblyOnly = false, timeStages = false;
  auto started = std::chrono::steady_clock::now();
  std::string input, output;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") return help();
    if (a == "--describe") return i + 1 < argc ? describe(argv[i + 1]) : usage("--describe needs the name of a command");
    if (a == "--debug") options.debug = true;
    else if (a == "--as") options.assembler = qbc::AssemblerKind::Gnu;
    else if (a == "--time") timeStages = true;
    else if (a == "-S") assemblyOnly = true;
    else if (a == "-o" && i + 1 < argc) output = argv[++i];
    else if (a == "-o") return usage("-o needs the name of the output");
    else if (a.empty() || a[0] == '-') return usage("unknown option '" + a + "'");
    else if (input.empty()) input = a;
    else return usage("one program at a time: '" + input + "' and '" + a + "'");
  }
  if (input.empty()) return usage("no program given");
  struct stat info;
  if (stat(input.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return usage("cannot read the program '" + input + "'");

  std::string error;
  std::optional<qbc::CommandTable> commands = qbc::loadRuntimeCommands(qbc::defaultRuntimeLibrary(), &error);
  if (!commands) {
    std::fprintf(stderr, "qbc: %s\n", error.c_str());
    return 2;
  }
  options.assemble = !assemblyOnly;
  options.declarationFiles = qbc::findDeclarationFiles(qbc::executableFolder());
  qbc::Diagnostics diags;
  qbc::CompileResult result;
  bool ok = qbc::compileProgram(input, qbc::diskLoader(), *commands, options, diags, result);
  if (diags.errorCount() > 0) {
    std::fputs(diags.format().c_str(), stderr);
    return 1;
  }
  if (!ok) {
    std::fprintf(stderr, "qbc: %s\n", result.toolError.c_str());
    return 2;
  }

  // The assembly or the module is written as it is; only an executable is put together.
  std::string bytes;
  const std::string* written = &bytes;
  bool executable = false;
  if (assemblyOnly) {
    if (output.empty()) output = withExtension(input, ".s");
    written = &result.assembly;
  } else if (output.empty() || endsWith(output, ".qdm")) {
    if (output.empty()) output = withExtension(input, ".qdm");
    written = &result.image;
  } else {
    std::string launcher = qbc::executableFolder() + "/runtime";
    std::string exe;
    if (!qd::readWholeFile(launcher, exe)) {
      std::fprintf(stderr, "qbc: cannot read the launcher %s\n", launcher.c_str());
      return 2;
    }
    bytes = exe + result.image + qd::makeTrailer(result.image.size());
    executable = true;
  }
  if (!writeOutput(output, *written, executable)) {
    std::fprintf(stderr, "qbc: cannot write %s\n", output.c_str());
    return 2;
  }
  if (timeStages) {
    for (const auto& t : result.timings) std::fprintf(stderr, "qbc: %-16s %8.3f s\n", t.stage, t.seconds);
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "qbc: %-16s %8.3f s\n", "total", total);
  }
  return 0;
}
