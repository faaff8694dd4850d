// The program-module image: code and data plus the tables the linker resolves.
//
//   u32 N | N bytes of code and data
//   u32 count | { name\0 u32 offset }             symbol definitions
//   u32 count | { name\0 u32 offset }             relative relocations (32-bit field, addend stored in it)
//   u32 count | { name\0 u32 offset }             absolute relocations (64-bit field, addend stored in it)
//
// All integers little-endian, no padding. An image is untrusted input: the reader
// checks every count, name and offset against the bytes it actually has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

struct ModuleEntry {
  std::string_view name;  // points into the image bytes
  uint32_t offset;
};

struct ModuleImage {
  std::string_view code;
  std::vector<ModuleEntry> symbols;
  std::vector<ModuleEntry> relative;
  std::vector<ModuleEntry> absolute;
};

// Parses `bytes` (which must outlive the result). Returns nullopt for any malformed
// image: truncated tables, counts beyond the data, unterminated names, definitions
// outside the code, relocation fields that would pass the end of the code.
std::optional<ModuleImage> parseModuleImage(std::string_view bytes);

// The source files named by a module compiled with --debug (its __DEBUGFILES table), by
// file number, so that a host can name the file of a statement; empty for other modules.
std::vector<std::string> debugFileNames(std::string_view image);

// Serialises an image in the layout above (used by the tools that build modules).
std::string writeModuleImage(const ModuleImage& image);

// The image appended to an executable is followed by this trailer.
struct ModuleTrailer {
  static constexpr char kMagic[8] = {'Q', 'D', 'M', 'O', 'D', 'U', 'L', 'E'};
  static constexpr size_t kSize = 16;  // u64 image size, then the magic
};
// Finds an image appended to `file` behind a trailer; nullopt when there is none.
std::optional<std::string_view> findAppendedImage(std::string_view file);
std::string makeTrailer(uint64_t imageSize);

}  // namespace qd
