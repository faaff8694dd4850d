// Dynamic libraries, found the way programs name them: a library named "x.dll" is
// looked for as given, then as "x.so" and "libx.so", next to the executable (and in
// the library folder beside it), then on the system's standard search.
#pragma once

#include <string>

namespace qd {

// The library's handle, or null. extraFolder, when not empty, is searched last.
void* openLibrary(const std::string& name, const std::string& extraFolder = {});
void* librarySymbol(void* library, const char* name);
void closeLibrary(void* library);

}  // namespace qd
