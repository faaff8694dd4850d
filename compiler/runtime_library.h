// The runtime library as the compiler sees it: loaded like any outside host loads it, and
// enumerated for the signatures of every registered command. The compiler keeps no list
// of commands of its own.
//
// Loading the library means loading its many dependencies too, which takes longer than
// compiling a small program; so the build saves the signatures next to the library
// (qbc_signatures), and the compiler reads them from there while they are current.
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

// Where the signatures of the library at `libraryPath` are saved: one per line.
std::string signaturesFileOf(const std::string& libraryPath);

// Loads the library (it stays loaded) and returns every registered signature, or nothing
// with *error set.
std::optional<std::vector<std::string>> runtimeSignatures(const std::string& libraryPath, std::string* error);

// The saved signatures when they are not older than the library, else runtimeSignatures().
std::optional<std::vector<std::string>> librarySignatures(const std::string& libraryPath, std::string* error);

// Writes `signatures` to `path` in the saved form, replacing it at once; false on failure.
bool saveSignatures(const std::vector<std::string>& signatures, const std::string& path);

}  // namespace qbc
