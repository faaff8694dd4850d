// qbc --describe NAME: a command's signature, read from the runtime's registry, and its
// entry of the command reference, for an editor or a person without a browser.
#pragma once

#include <string>

#include "commands.h"

namespace qbc {

// The reference table the build writes beside the compiler: $QUENDEL_REFERENCE, else
// ../docs/commands/commands.tsv next to the running executable.
std::string defaultReferenceTable();

// The text to print for `name`; empty when no command has that name.
std::string describeCommand(const CommandTable& commands, const std::string& name, const std::string& referenceTable);

}  // namespace qbc
