// The runtime library as the compiler sees it: loaded like any outside host loads it, and
// enumerated for the signatures of every registered command. The compiler keeps no list
// of commands of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qbc {

// The runtime library to read: $QUENDEL_RUNTIME, else ../lib/libquendel.so next to the
// running executable.
std::string defaultRuntimeLibrary();

// The folder of the running executable.
std::string executableFolder();

// Loads the library (it stays loaded) and returns every registered signature, or nothing
// with *error set.
std::optional<std::vector<std::string>> runtimeSignatures(const std::string& libraryPath, std::string* error);

}  // namespace qbc
