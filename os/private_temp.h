// The run's private temporary folder, set up by both hosts (the launcher
// and qdrun) before anything else runs.
#pragma once

#include <string>

namespace qd {

// When TEMP or TMP is unset (or empty): makes a folder with an all-lower-case name
// ("quendel-" and twelve letters and digits) under TMPDIR or /tmp, mode 0700, sets the
// unset ones of TEMP and TMP to it, and arranges its removal, with everything in it, when
// the process exits: at exit(), and by a small watcher process when the process ends any
// other way (a signal). Returns the folder, or "" when none was needed or it could not be
// made.
std::string setUpPrivateTempFolder();

}  // namespace qd
