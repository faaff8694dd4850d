// The platform side of the system commands: starting programs and documents,
// and the folders and names SystemProperty reports.
#pragma once

#include <string>
#include <vector>

namespace qd {

// Starts a program with its parameters, or opens a document:
// - a path (with a "/" or "\") or a name found in the current folder (letter case aside)
//   that is an executable file is started with posix_spawn;
// - a bare name not found there is looked for on PATH and started;
// - any other existing file or folder, and a URL ("scheme://..." or "mailto:..."), is
//   handed to xdg-open; the parameters are not passed then.
// The child inherits the environment and the current folder and is reaped in the
// background. False when nothing could be started; nothing is waited for.
bool startProgram(const std::string& program, const std::string& parameters);

// The parameters as arguments: blanks separate them, double quotes group blanks into one
// (the quotes themselves removed), and \" stands for a double quote.
std::vector<std::string> splitParameters(const std::string& parameters);

// The folder of the running executable, ending in "/".
std::string applicationFolder();
// The temporary-files folder as GetTempPath finds it: TMP, TEMP, TMPDIR, else "/tmp";
// ending in "/".
std::string temporaryFolder();
// "os": "Linux" and the kernel release ("Linux 6.1.0-18-amd64").
std::string operatingSystemName();
// "cpu": "Intel" on the x86 family, the name programs expect there; the machine name elsewhere.
std::string processorName();

}  // namespace qd
