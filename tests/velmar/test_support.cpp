/*
 * Implements the shared test helpers. ScratchFolder makes a unique folder under /tmp and deletes
 * its whole tree on destruction. The file helpers move whole files as Bytes. Seeded generators
 * give the same random bytes or prose for the same seed. rawEntry lays out one archive entry by
 * hand, and a global gtest environment clears the display variables before any test runs.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace velmar_test {
namespace {

// Messages would open zenity boxes and wait for a click when a display is set; tests run as if
// there were none, whoever starts them.
class NoDisplay : public ::testing::Environment {
 public:
  // This runs once before all tests. Tests that want a display set one again through their own
  // scoped variables.
  void SetUp() override {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
  }
};

// Registration happens during static initialisation, and gtest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new NoDisplay);

}  // namespace

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/velmar-test-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ignored);
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file leaves the stream failed, which gives empty Bytes.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const Bytes& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  // One check after writing covers both a failed open and a failed write.
  if (!out) throw std::runtime_error("cannot write " + path);
}

bool fileExists(const std::string& path) {
  struct stat st;
  // lstat makes a dangling symbolic link count as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

void makeFolder(const std::string& path) { std::filesystem::create_directories(path); }

Bytes randomBytes(size_t size, uint32_t seed) {
  std::mt19937 generator(seed);
  Bytes out(size);
  // Only the low byte of each draw is kept.
  for (uint8_t& b : out) b = uint8_t(generator());
  return out;
}

Bytes prose(size_t size, uint32_t seed) {
  static const char* const words[] = {"the", "archive", "holds", "every", "picture", "and", "sound", "of",
                                      "game", "while", "library", "reads", "one", "entry", "at", "a",
                                      "time", "into", "folder", "where", "loader", "finds", "it", "again",
                                      "Quietly,", "players", "never", "notice", "that", "files", "come", "back."};
  std::mt19937 generator(seed);
  std::string text;
  while (text.size() < size) {
    // Each word uses one draw, and its separator another: about one word in 11 is followed by a
    // newline. The final resize may cut the last word.
    text += words[generator() % std::size(words)];
    text += generator() % 11 == 0 ? "\n" : " ";
  }
  text.resize(size);
  return bytesOf(text);
}

void putU32(Bytes& out, uint32_t value) {
  // Little-endian: 0x01020304 gives 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

Bytes rawEntry(std::string_view name, uint32_t unpackedSize, uint32_t storedSize, uint8_t packed, uint8_t encrypted,
               const Bytes& data) {
  Bytes out;
  // The name is XORed with 0xF5 and ended by CR LF. Then come both sizes as little-endian words,
  // the packed and encrypted flags, and the data unchanged.
  for (char c : name) out.push_back(uint8_t(c) ^ 0xF5);
  out.push_back('\r');
  out.push_back('\n');
  putU32(out, unpackedSize);
  putU32(out, storedSize);
  out.push_back(packed);
  out.push_back(encrypted);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace velmar_test
