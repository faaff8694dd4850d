// The front end as one call: reads the main file and the files it includes, parses them,
// reads the user-library declarations and checks the whole program into IR.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "diagnostics.h"
#include "ir.h"

namespace qbc {

// Returns the contents of a file, or nothing when it cannot be read. Tests and the fuzzer
// serve files from memory; the driver reads the disk.
using SourceLoader = std::function<std::optional<std::string>(const std::string& path)>;

struct FrontEndInput {
  std::string mainPath;
  SourceLoader load;
  const CommandTable* commands = nullptr;
  std::vector<std::string> declarationFiles;  // user-library declarations, in search order
};

// Runs every front-end stage. The program is meant for the back end only when diags holds
// no errors afterwards; with errors it is as complete as the checker could make it.
ir::Program runFrontEnd(const FrontEndInput& input, Diagnostics& diags);

}  // namespace qbc
