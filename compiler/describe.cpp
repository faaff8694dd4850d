// The description of one command: the registry gives the signature (always current), the
// generated reference table the sentences, errors and related commands.
#include "describe.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "runtime_library.h"

namespace qbc {
namespace {

// Splits on every tab with no quoting, so n tabs always give n+1 fields: "a\t\tb" gives "a", "",
// "b".
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0, tab;
  while ((tab = line.find('\t', start)) != std::string::npos) {
    out.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  out.push_back(line.substr(start));
  return out;
}

// Case-insensitive byte equality; each byte is cast to unsigned char so that tolower gets a valid
// argument for bytes above 127.
bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::string defaultReferenceTable() {
  // The environment variable, when set, wins over the path beside the executable.
  if (const char* path = std::getenv("QUENDEL_REFERENCE")) return path;
  return executableFolder() + "/../docs/commands/commands.tsv";
}

std::string describeCommand(const CommandTable& commands, const std::string& name, const std::string& referenceTable) {
  const CommandEntry* command = commands.find(name);
  if (!command) return "";
  // The signature line comes from the registry, so it is printed even when the reference table
  // lacks the command or cannot be opened.
  std::string out = qd::programForm(command->parsed) + "\n";
  std::ifstream table(referenceTable);
  std::string line;
  while (std::getline(table, line)) {
    std::vector<std::string> f = fields(line);
    // Only rows of exactly five fields are considered, and the first row whose first field matches
    // the name ignoring case is used.
    if (f.size() != 5 || !sameName(f[0], command->parsed.name)) continue;
    out += "\n" + f[2] + "\n";
    if (!f[3].empty()) out += "\nErrors: " + f[3] + "\n";
    if (!f[4].empty()) out += "See also: " + f[4] + "\n";
    out += "Module: " + f[1] + " (docs/commands/" + f[1] + ".md)\n";
    return out;
  }
  // Reached both when no row matches and when the table file could not be opened.
  return out + "\n(no description found in " + referenceTable + ")\n";
}

}  // namespace qbc
