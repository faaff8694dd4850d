// Command-line texts handed to the program.
#pragma once

#include <string>
#include <string_view>

namespace qd {

// Drops the program's own path from a process command line: a quoted path ends at
// its closing quote, an unquoted one at the first space. Leading spaces are skipped.
std::string programArguments(std::string_view processCommandLine);

// Rebuilds a process command line from argv (arguments holding spaces are quoted).
std::string joinArguments(int argc, char** argv);

// Removes leading and trailing spaces.
std::string trimSpaces(std::string_view text);

}  // namespace qd
