// The whole compiler as one call, shared by the qbc driver and by qdrun: front end, code
// generation, assembler and module image.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assembler.h"
#include "commands.h"
#include "diagnostics.h"
#include "frontend.h"

namespace qbc {

struct CompileOptions {
  bool debug = false;     // checks and statement hooks
  bool assemble = true;   // false: stop after the assembly text
  AssemblerKind assembler = AssemblerKind::BuiltIn;
  std::vector<std::string> declarationFiles;
};

struct CompileResult {
  std::string assembly;
  std::string image;                // the module image, when assembled
  std::vector<std::string> files;   // source paths by file number (for debug positions)
  std::string toolError;            // the assembler or the ELF reader failed
  struct Timing {
    const char* stage;
    double seconds;
  };
  std::vector<Timing> timings;      // wall time of each stage that ran
};

// True when the program compiled (and assembled, if asked). Source errors are in diags,
// failures of the tools in result.toolError.
bool compileProgram(const std::string& mainPath, const SourceLoader& load, const CommandTable& commands,
                    const CompileOptions& options, Diagnostics& diags, CompileResult& result);

// Reads files from the disk.
SourceLoader diskLoader();

// The declarations files (*.decls) of the userlibs folder in `compilerFolder` and of the
// userlibs folder of the folder named by the "quendelpath" environment variable.
std::vector<std::string> findDeclarationFiles(const std::string& compilerFolder);

// The command table of the runtime library (see runtime_library.h); nothing, with *error
// set, when the library cannot be read.
std::optional<CommandTable> loadRuntimeCommands(const std::string& libraryPath, std::string* error);

}  // namespace qbc
