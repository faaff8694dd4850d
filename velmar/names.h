// File-name rules shared by the exports, the archive code and the tool.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmar {

// The one-byte key every entry name is XOR-ed with. Its top bit is set, so no ASCII name turns
// into CR, LF or NUL; and 0xF5, 0xF8 and 0xFF (what CR, LF and NUL would come from) never occur
// in UTF-8, so no UTF-8 name does either.
inline constexpr uint8_t kNameKey = 0xF5;

std::string scrambleName(std::string_view name);  // also unscrambles

// What follows the last "\" or "/", after dropping one leading double quote and ending at the
// next double quote.
std::string shortFilename(std::string_view path);
// What follows the last "." of the file part, or "".
std::string onlyExtension(std::string_view path);
// The path up to and including the last "\" or "/", after dropping one leading double quote and
// ending at the next double quote.
std::string onlyDirectory(std::string_view path);

// Entry names compare without regard to case: a–z and the bytes 224–255 count as 32 less.
bool sameEntryName(std::string_view a, std::string_view b);

// Whether `name` can be used as a file name inside the destination folder: not empty, no
// separator, not "." or "..", no NUL. Anything else could write outside the folder.
bool isSafeEntryName(std::string_view name);

// Whether a name can be stored: its scrambled form must hold no CR, LF or NUL.
bool isStorableName(std::string_view name);

// Archives whose extension is EXE or SCR are appended to a program file.
bool isAppendedArchiveName(std::string_view path);

}  // namespace velmar
