// Turns a program's path into a path the Linux file system understands.
//
// Programs written for a case-insensitive system with "\" separators run unchanged: both "\" and
// "/" separate components, and when a path does not exist as written each component is matched
// against the folder's entries without regard to ASCII letter case. Self-contained (std C++ and
// POSIX only) so that small libraries can compile it in directly.
#pragma once

#include <string>
#include <string_view>

namespace qd {

// Returns the path to hand to the system for `path`:
// - "\" becomes "/";
// - when the path exists as written it is returned as written;
// - otherwise every component is looked up in its folder, first exactly, then ignoring ASCII
//   case (the alphabetically first of several case variants wins); the first component that
//   matches nothing and everything after it are kept as written.
// So the result names the existing entry when there is one, and for a file about to be created
// it names the file inside its existing (case-resolved) folder.
std::string resolvePath(std::string_view path);

}  // namespace qd
