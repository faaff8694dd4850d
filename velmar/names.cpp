// File-name rules; see names.h.
//
// The names split on "/" as well as "\": callers on this system pass "/" paths, and a "/" is
// never part of a file name here, so treating it as a separator only changes results that
// would otherwise name something that cannot exist.
#include "names.h"

namespace velmar {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::string_view dropLeadingQuote(std::string_view path) {
  if (!path.empty() && path.front() == '"') path.remove_prefix(1);
  return path;
}

std::string_view endAtQuote(std::string_view text) { return text.substr(0, text.find('"')); }

size_t lastSeparator(std::string_view path) {
  for (size_t i = path.size(); i-- > 0;)
    if (isSeparator(path[i])) return i;
  return std::string_view::npos;
}

// Bytes a to z and bytes 224 to 255 move down by 32 and all others stay as they are, so 'q'
// becomes 'Q' and 0xE9 becomes 0xC9.
uint8_t upper(uint8_t c) { return (c >= 'a' && c <= 'z') || c >= 224 ? uint8_t(c - 32) : c; }

}  // namespace

// XORs each byte with kNameKey, so scrambling a scrambled name gives the name back.
std::string scrambleName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = char(uint8_t(c) ^ kNameKey);
  return out;
}

// Example: "C:\dir\a.txt" (with quotes) gives a.txt; text after a closing quote is dropped.
std::string shortFilename(std::string_view path) {
  path = dropLeadingQuote(path);
  const size_t slash = lastSeparator(path);
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(endAtQuote(path));
}

// Only the last component is searched, so "dir.v/file" gives "", "a.tar.gz" gives "gz", and
// "file." gives "".
std::string onlyExtension(std::string_view path) {
  const size_t slash = lastSeparator(path);
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = file.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(file.substr(dot + 1));
}

// The trailing separator is kept: "a/b/c" gives "a/b/"; a path with no separator gives "".
std::string onlyDirectory(std::string_view path) {
  path = dropLeadingQuote(path);
  const size_t slash = lastSeparator(path);
  if (slash == std::string_view::npos) return {};
  return std::string(endAtQuote(path.substr(0, slash + 1)));
}

// Names of different lengths never match; equal lengths compare byte by byte through upper().
bool sameEntryName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(uint8_t(a[i])) != upper(uint8_t(b[i]))) return false;
  return true;
}

// Accepts only one non-empty path component other than "." or "..", with no separator and no NUL
// byte.
bool isSafeEntryName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (isSeparator(c) || c == '\0') return false;
  return true;
}

// A name is rejected when any of its bytes, once scrambled, would be CR, LF or zero.
bool isStorableName(std::string_view name) {
  for (char c : name) {
    const uint8_t scrambled = uint8_t(c) ^ kNameKey;
    if (scrambled == '\r' || scrambled == '\n' || scrambled == 0) return false;
  }
  return true;
}

bool isAppendedArchiveName(std::string_view path) {
  std::string extension = onlyExtension(path);
  for (char& c : extension) c = char(upper(uint8_t(c)));
  return extension == "EXE" || extension == "SCR";
}

}  // namespace velmar
