// Code generation: the checked program (IR) to x86-64 GNU assembly in Intel syntax, laid
// out as a program module: __MAIN first, then the functions, the data records (__DATA),
// the user-library table (__LIBS), globals, arrays and type descriptors.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ir.h"

namespace qbc {

struct CodegenOptions {
  // Checks (array and vector bounds, null objects) and statement hooks with file and line.
  bool debug = false;
  // Paths of the source files, indexed like SourcePos::file; a debug module carries them
  // (symbol __DEBUGFILES) so that a host can name the file of a statement.
  std::vector<std::string> files;
  // A comment with the file and line before each statement (for qbc -S readers).
  bool lineComments = false;
};

// Returns the assembly text of the whole module. The program must be free of errors.
std::string generateAssembly(const ir::Program& program, const CodegenOptions& options);

// The same text handed to `sink` in pieces of whole functions as they are made.
using TextSink = std::function<void(std::string piece)>;
void generateAssembly(const ir::Program& program, const CodegenOptions& options, const TextSink& sink);

}  // namespace qbc
