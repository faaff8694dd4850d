// The compiler pipeline: front end, code generation, assembler and module image.
#include "compile.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assembler.h"
#include "abi/module_image.h"
#include "os/files.h"
#include "codegen.h"
#include "runtime_library.h"
#include "inline_calls.h"
#include "tail_calls.h"

namespace qbc {

namespace fs = std::filesystem;

namespace {

// Returns the seconds since `start` and resets `start` to now, so successive calls time one stage
// each: stages of 1 s and 2 s record 1 and 2, not 1 and 3.
double secondsSince(std::chrono::steady_clock::time_point& start) {
  auto now = std::chrono::steady_clock::now();
  double seconds = std::chrono::duration<double>(now - start).count();
  start = now;
  return seconds;
}

}  // namespace

bool compileProgram(const std::string& mainPath, const SourceLoader& load, const CommandTable& commands,
                    const CompileOptions& options, Diagnostics& diags, CompileResult& result) {
  auto clock = std::chrono::steady_clock::now();
  FrontEndInput input;
  input.mainPath = mainPath;
  input.load = load;
  input.commands = &commands;
  input.declarationFiles = options.declarationFiles;
  ir::Program program = runFrontEnd(input, diags);
  result.timings.push_back({"front end", secondsSince(clock)});
  // The paths are copied before the error check so callers get them even on failure; position i is
  // file number i, as used by diagnostics and debug positions.
  result.files.clear();
  for (size_t i = 0; i < diags.fileCount(); ++i) result.files.push_back(diags.file(int32_t(i)).path);
  // Any source error ends the pipeline before optimisation or code generation.
  if (diags.errorCount() > 0) return false;
  // Debug builds keep every call, so that a runtime error inside sees its callers.
  if (!options.debug) {
    // Tail calls are removed first, so the inliner works on bodies already rewritten by that pass.
    eliminateTailCalls(program);
    inlineCalls(program);
  }
  CodegenOptions codegen;
  codegen.debug = options.debug;
  codegen.files = result.files;
  // Line comments go only into assembly text handed back to the caller, not into text fed to the
  // assembler.
  codegen.lineComments = !options.assemble;
  if (!options.assemble) {
    result.assembly = generateAssembly(program, codegen);
    result.timings.push_back({"code generation", secondsSince(clock)});
    return true;
  }
  // The assembler reads each piece while the next is being generated.
  AssemblyPipe pipe(options.assembler);
  generateAssembly(program, codegen, [&](std::string piece) { pipe.add(std::move(piece)); });
  result.timings.push_back({"code generation", secondsSince(clock)});
  result.image = pipe.finish(&result.toolError);
  result.timings.push_back({"assembly (rest)", secondsSince(clock)});
  // An empty image counts as failure; the pipe is given toolError to report the reason into.
  return !result.image.empty();
}

SourceLoader diskLoader() {
  return [](const std::string& path) -> std::optional<std::string> {
    std::string text;
    if (!qd::readWholeFile(path, text)) return std::nullopt;
    return text;
  };
}

std::vector<std::string> findDeclarationFiles(const std::string& compilerFolder) {
  std::vector<fs::path> folders{fs::path(compilerFolder) / "userlibs"};
  // The variable's folder is searched only when the variable is set and non-empty, and always
  // after the compiler's own folder.
  if (const char* q = std::getenv("quendelpath"); q && *q) folders.push_back(fs::path(q) / "userlibs");
  std::vector<std::string> files;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    std::vector<std::string> found;
    // Any error ends that folder's listing early, so a missing folder simply contributes no files.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".decls" && it->is_regular_file(ec)) found.push_back(it->path().string());
    // Sorting is per folder: names are in order within each folder, but every file of the first
    // folder comes before those of the second.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

std::optional<CommandTable> loadRuntimeCommands(const std::string& libraryPath, std::string* error) {
  std::optional<std::vector<std::string>> signatures = librarySignatures(libraryPath, error);
  if (!signatures) return std::nullopt;
  return CommandTable::fromSignatures(*signatures);
}

}  // namespace qbc
