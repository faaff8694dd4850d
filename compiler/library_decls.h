// Declarations files of user libraries: which outside library to load and which of its
// functions the program may call, each written as a signature in the registry's notation.
//
//   ; the archive library
//   .lib "velmar.so"
//   $VLMGetShortFilename$path
//   %VLMExtractOneFile$archive$name$directory$key
//   %lt_apply@function%value         ; '@': the library calls back a function of the program
#pragma once

#include <string>
#include <vector>

#include "diagnostics.h"
#include "abi/signature.h"

namespace qbc {

struct LibraryFunctionDecl {
  SourcePos pos;
  std::string signature;        // as written, with '@' for callbacks
  qd::Signature parsed;         // callbacks parsed as integer parameters
  std::vector<bool> callbacks;  // per parameter: it takes a function of the program
};

struct LibraryDecl {
  SourcePos pos;
  std::string fileName;
  std::vector<LibraryFunctionDecl> functions;
};

// Parses the declarations file `file` of diags, reporting lines it cannot read.
std::vector<LibraryDecl> parseDeclarations(int32_t file, Diagnostics& diags);

}  // namespace qbc
