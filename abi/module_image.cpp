// Reader and writer of program-module images.
#include "module_image.h"

#include <cstring>

namespace qd {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool u32(uint32_t& out) {
    // pos_ never passes the end, so the subtraction cannot wrap.
    if (bytes_.size() - pos_ < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
    // Assembled little-endian whatever the host's byte order.
    out = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    pos_ += 4;
    return true;
  }
  bool take(size_t n, std::string_view& out) {
    if (bytes_.size() - pos_ < n) return false;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  // A name runs to its NUL, which is consumed; with no NUL left the read fails.
  bool name(std::string_view& out) {
    size_t end = bytes_.find('\0', pos_);
    if (end == std::string_view::npos) return false;
    out = bytes_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return true;
  }
  size_t remaining() const { return bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// Reads one table; every entry's offset + fieldSize must lie within the code.
// fieldSize 1 is used for definitions, which must point at a byte of the code.
bool readTable(Reader& in, uint64_t codeSize, uint64_t fieldSize, std::vector<ModuleEntry>& out) {
  uint32_t count;
  if (!in.u32(count)) return false;
  // Each entry needs at least a terminator and an offset: a lying count fails here
  // before anything is reserved for it.
  if (count > in.remaining() / 5) return false;
  out.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    ModuleEntry entry;
    if (!in.name(entry.name) || !in.u32(entry.offset)) return false;
    // Widened to 64 bits so an offset near 2^32 plus the field size cannot wrap: 0xFFFFFFFE + 4 is
    // rejected instead of passing as 2.
    if (uint64_t(entry.offset) + fieldSize > codeSize) return false;
    out.push_back(entry);
  }
  return true;
}

void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i)));
}

void putTable(std::string& out, const std::vector<ModuleEntry>& table) {
  putU32(out, uint32_t(table.size()));
  for (const ModuleEntry& e : table) {
    out.append(e.name);
    out.push_back('\0');
    putU32(out, e.offset);
  }
}

}  // namespace

std::optional<ModuleImage> parseModuleImage(std::string_view bytes) {
  Reader in(bytes);
  ModuleImage image;
  uint32_t codeSize;
  if (!in.u32(codeSize) || !in.take(codeSize, image.code)) return std::nullopt;
  // Field sizes 1, 4 and 8 match a definition's byte, a 32-bit relative field and a 64-bit
  // absolute field.
  if (!readTable(in, codeSize, 1, image.symbols)) return std::nullopt;
  if (!readTable(in, codeSize, 4, image.relative)) return std::nullopt;
  if (!readTable(in, codeSize, 8, image.absolute)) return std::nullopt;
  return image;
}

std::string writeModuleImage(const ModuleImage& image) {
  // Sized at once: a big program's image is tens of megabytes, copied at every doubling.
  size_t size = 4 + image.code.size();
  for (const std::vector<ModuleEntry>* table : {&image.symbols, &image.relative, &image.absolute}) {
    size += 4;
    // Each entry is its name, a NUL and a 4-byte offset: name size + 5.
    for (const ModuleEntry& e : *table) size += e.name.size() + 5;
  }
  std::string out;
  out.reserve(size);
  putU32(out, uint32_t(image.code.size()));
  out.append(image.code);
  putTable(out, image.symbols);
  putTable(out, image.relative);
  putTable(out, image.absolute);
  return out;
}

std::string makeTrailer(uint64_t imageSize) {
  std::string out;
  // The size goes first as 8 little-endian bytes and the magic last, the layout findAppendedImage
  // reads back.
  for (int i = 0; i < 8; ++i) out.push_back(char(imageSize >> (8 * i)));
  out.append(ModuleTrailer::kMagic, sizeof ModuleTrailer::kMagic);
  return out;
}

std::vector<std::string> debugFileNames(std::string_view image) {
  std::vector<std::string> files;
  std::optional<ModuleImage> parsed = parseModuleImage(image);
  if (!parsed) return files;
  for (const ModuleEntry& symbol : parsed->symbols) {
    if (symbol.name != "__DEBUGFILES") continue;
    // Parsing guarantees the offset is inside the code, so substr cannot throw.
    std::string_view rest = parsed->code.substr(symbol.offset);
    // The table is a run of NUL-terminated names ending at an empty one or at the end of the code;
    // an unterminated last name is dropped, and each __DEBUGFILES definition appends its list.
    while (!rest.empty() && rest[0] != '\0') {
      size_t end = rest.find('\0');
      if (end == std::string_view::npos) break;
      files.emplace_back(rest.substr(0, end));
      rest.remove_prefix(end + 1);
    }
  }
  return files;
}

std::optional<std::string_view> findAppendedImage(std::string_view file) {
  if (file.size() < ModuleTrailer::kSize) return std::nullopt;
  std::string_view trailer = file.substr(file.size() - ModuleTrailer::kSize);
  if (std::memcmp(trailer.data() + 8, ModuleTrailer::kMagic, 8) != 0) return std::nullopt;
  uint64_t size = 0;
  for (int i = 0; i < 8; ++i) size |= uint64_t(static_cast<unsigned char>(trailer[i])) << (8 * i);
  // The image lies right before the trailer: a 1000-byte file declaring 200 bytes yields bytes 784
  // to 983; a size larger than what precedes the trailer is refused.
  if (size > file.size() - ModuleTrailer::kSize) return std::nullopt;
  return file.substr(file.size() - ModuleTrailer::kSize - size, size);
}

}  // namespace qd
