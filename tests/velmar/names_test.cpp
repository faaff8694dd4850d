// The name exports and the library's exported symbols.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "velmar.h"

namespace {

// The expected outputs of the three name functions for one path.
struct NameCase {
  const char* path;
  const char* shortName;
  const char* extension;
  const char* directory;
};

// "\" and "/" both split a path. For a quoted path with arguments, the short name drops the quotes
// and arguments, but the extension keeps everything after the last dot. A dot inside the directory
// part ("dir.d\noext") gives no extension, and a trailing separator gives an empty short name.
TEST(Names, SplitPathsOnEitherSeparator) {
  const NameCase cases[] = {
      {"C:\\Games\\Data\\hero.bmp", "hero.bmp", "bmp", "C:\\Games\\Data\\"},
      {"/home/me/data/hero.bmp", "hero.bmp", "bmp", "/home/me/data/"},
      {"mixed\\folder/sound.wav", "sound.wav", "wav", "mixed\\folder/"},
      {"\"C:\\My Games\\run.exe\" -window", "run.exe", "exe\" -window", "C:\\My Games\\"},
      {"plain", "plain", "", ""},
      {"dir.d\\noext", "noext", "", "dir.d\\"},
      {"archive.tar.gz", "archive.tar.gz", "gz", ""},
      {"folder\\", "", "", "folder\\"},
      {"", "", "", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(VLMGetShortFilename(c.path), c.shortName);
    EXPECT_STREQ(VLMGetOnlyExtension(c.path), c.extension);
    EXPECT_STREQ(VLMGetOnlyDirectory(c.path), c.directory);
  }
}

TEST(Names, CryptStringIsItsOwnInverse) {
  // Each byte is XORed with 0xF5, so the length stays the same and a second pass restores the
  // text. For example, byte 0 is 'S' ^ 0xF5.
  const std::string once = VLMCryptString("Secret Name.bmp", 0x1F5);  // only the low byte counts
  EXPECT_EQ(once.size(), 15u);
  EXPECT_EQ(uint8_t(once[0]), uint8_t('S' ^ 0xF5));
  EXPECT_STREQ(VLMCryptString(once.c_str(), 0xF5), "Secret Name.bmp");
}

// The name is what follows the last "/" of the canonical /proc/self/exe path, and the path is
// everything up to and including that "/".
TEST(Names, CurrentExecutable) {
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  EXPECT_EQ(VLMCurrentExeName(), self.substr(self.rfind('/') + 1));
  EXPECT_EQ(VLMCurrentExePath(), self.substr(0, self.rfind('/') + 1));
}

TEST(Library, ExportsTheFifteenFunctionsByTheirPlainNames) {
  // RTLD_NOW resolves every symbol at load, so a library with unresolved references fails here.
  void* library = dlopen(VELMAR_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const char* name :
       {"VLMAddFilePak", "VLMTestFileExist", "VLMExtractOneFile", "VLMExtractAllFile", "VLMCryptString",
        "VLMGetShortFilename", "VLMGetOnlyExtension", "VLMGetOnlyDirectory", "VLMCurrentExeName", "VLMCurrentExePath",
        "VLMRenameFile", "VLMMessageAlert", "VLMOpenFileRequester", "VLMSaveFileRequester", "VLMOpenPathRequester"})
    EXPECT_NE(dlsym(library, name), nullptr) << name;
  // The mangled name of an internal codec function must not be found.
  EXPECT_EQ(dlsym(library, "_ZN6velmar2jc6decodeESt4spanIKhLm18446744073709551615EERSt6vectorIhSaIhEE"), nullptr)
      << "internals stay hidden";
  dlclose(library);
}

}  // namespace
