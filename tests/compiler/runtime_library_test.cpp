// The runtime library's signatures: the copy the build saves beside the library holds the
// registry as loading the library enumerates it, and a copy that is not current is passed
// over for the library itself.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime_library.h"

namespace {

namespace fs = std::filesystem;
using Signatures = std::vector<std::string>;

// Compares three things: the registry as read by loading the library, the result of
// librarySignatures (which may come from the saved copy), and the first line of the saved file
// itself.
TEST(RuntimeLibrary, SavedSignaturesAreTheRegistry) {
  std::string error;
  std::optional<Signatures> loaded = qbc::runtimeSignatures(QUENDEL_RUNTIME_LIBRARY, &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_GT(loaded->size(), 100u);
  std::optional<Signatures> read = qbc::librarySignatures(QUENDEL_RUNTIME_LIBRARY, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, *loaded);
  std::ifstream saved(qbc::signaturesFileOf(QUENDEL_RUNTIME_LIBRARY));
  std::string first;
  ASSERT_TRUE(std::getline(saved, first)) << "the build saves the signatures";
  EXPECT_EQ(first, loaded->front());
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before its times are set.
void write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void setAge(const fs::path& path, time_t seconds) {
  // Both the access time and the modification time are set to `seconds` after the epoch. A failed
  // ASSERT here leaves only this helper, not the test.
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A stand-in library that cannot be loaded: whenever its saved signatures are passed
// over, reading fails, so the result tells which of the two was read.
TEST(RuntimeLibrary, OnlyCurrentCompleteSavedSignaturesAreRead) {
  struct Case {
    const char* what;
    bool saved;
    std::string text;
    time_t savedAge, libraryAge;
    bool read;
  };
  // The saved copy is read when it exists, is not empty, ends in a newline, and is not older than
  // the library; equal ages count as current. Every other case falls back to loading the library.
  const Case cases[] = {
      {"newer than the library", true, "a#\nb#int\n", 2000, 1000, true},
      {"as old as the library", true, "a#\n", 1000, 1000, true},
      {"older than the library", true, "a#\nb#int\n", 1000, 2000, false},
      {"cut short", true, "a#\nb#in", 2000, 1000, false},
      {"empty", true, "", 2000, 1000, false},
      {"missing", false, "", 0, 1000, false},
  };
  fs::path dir = fs::temp_directory_path() / ("qbc_signatures_test." + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path library = dir / "libfake.so";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The library is rewritten in each case so its age can be reset. Its content cannot be loaded,
    // so any fallback fails with the "cannot load" error.
    write(library, "not a library");
    setAge(library, c.libraryAge);
    fs::path saved = qbc::signaturesFileOf(library.string());
    // The previous case's saved copy is removed, so "missing" really has no file and the other
    // cases start fresh.
    fs::remove(saved);
    if (c.saved) {
      write(saved, c.text);
      setAge(saved, c.savedAge);
    }
    std::string error;
    std::optional<Signatures> read = qbc::librarySignatures(library.string(), &error);
    EXPECT_EQ(bool(read), c.read) << error;
    if (read) {
      std::string joined;
      // Rejoining with newlines gives back c.text exactly, because every accepted text ends in a
      // newline.
      for (const std::string& s : *read) joined += s + "\n";
      EXPECT_EQ(joined, c.text);
    } else {
      EXPECT_NE(error.find("cannot load the runtime library"), std::string::npos) << error;
    }
  }
  fs::remove_all(dir);
}

TEST(RuntimeLibrary, SavedSignaturesReadBackAsWritten) {
  // The process id in the directory name keeps concurrent runs of the suite from sharing files.
  fs::path dir = fs::temp_directory_path() / ("qbc_signatures_save." + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path library = dir / "libfake.so";
  write(library, "not a library");
  setAge(library, 1000);
  const Signatures signatures{"#ACos#float", "f#Text$#a$", "_qdSomething#i"};
  ASSERT_TRUE(qbc::saveSignatures(signatures, qbc::signaturesFileOf(library.string())));
  std::string error;
  std::optional<Signatures> read = qbc::librarySignatures(library.string(), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, signatures);
  // Signatures are stored one per line, so a signature containing a newline cannot be saved and
  // saveSignatures returns false.
  EXPECT_FALSE(qbc::saveSignatures({"two\nlines"}, qbc::signaturesFileOf(library.string())));
  fs::remove_all(dir);
}

}  // namespace
