/*
 * Splits off, rebuilds and trims command-line text where only the space character separates words
 * and bare double quotes, without escapes, are the only quoting.
 */
#include "command_line.h"

namespace qd {

std::string programArguments(std::string_view line) {
  size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  // With `"a b" c`, end is 4 and the result is ` c`, its leading space kept; an unclosed quote or
  // a lone word yields empty.
  size_t end = line[0] == '"' ? line.find('"', 1) : line.find(' ');
  if (end == std::string_view::npos) return {};
  return std::string(line.substr(end + 1));
}

std::string joinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i) line += ' ';
    bool quote = arg.empty() || arg.find(' ') != std::string_view::npos;
    if (quote) line += '"';
    line += arg;
    if (quote) line += '"';
  }
  return line;
}

std::string trimSpaces(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(start, end - start + 1));
}

}  // namespace qd
