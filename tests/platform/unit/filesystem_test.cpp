// gxFileSystem: listing order, wildcards, copying and deleting with their failure rules;
// the parameter split of ExecFile; the private TEMP folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "os/file_system.h"
#include "os/system.h"
#include "os/private_temp.h"
#include "test_folder.h"

namespace {

// Collects names until next() returns an empty name, in the order given. A failed openDir returns
// the single marker "(none)", so a missing folder looks different from an empty list.
std::vector<std::string> list(gxFileSystem* fs, const std::string& folder) {
  std::vector<std::string> names;
  gxDir* dir = fs->openDir(folder);
  if (!dir) return {"(none)"};
  for (std::string name; !(name = dir->next()).empty();) names.push_back(name);
  fs->closeDir(dir);
  return names;
}

// Each test opens the file system in SetUp and closes it in TearDown. OnlyOneIsOpen depends on
// that open still being held.
struct FileSystem : ::testing::Test {
  void SetUp() override { fs = gxFileSystem::open(); }
  void TearDown() override { fs->close(); }
  gxFileSystem* fs;
  TestFolder folder;
};

TEST_F(FileSystem, OnlyOneIsOpen) { EXPECT_EQ(gxFileSystem::open(), nullptr); }

// The expected order puts "." and ".." first, then names compared as if upper-cased, so "[x",
// "_under" and "~" sort after every letter. Names equal apart from case put the uppercase one
// first, as in A before a.
TEST_F(FileSystem, ListsDotsFirstThenInNtfsOrder) {
  for (const char* name : {"b", "B2", "a", "_under", "Z", "z", "[x", "~", "1", "A"}) folder.write(name, "");
  const std::vector<std::string> expected = {".", "..", "1", "A", "a", "b", "B2", "Z", "z", "[x", "_under", "~"};
  EXPECT_EQ(list(fs, folder.path()), expected);
  EXPECT_EQ(list(fs, folder.path() + "/"), expected);
  // A trailing slash or backslash names the same folder.
  EXPECT_EQ(list(fs, folder.path() + "\\"), expected);
  EXPECT_EQ(list(fs, folder / "missing"), std::vector<std::string>{"(none)"});
  // The root listing has no "." entry, and an empty path lists the root.
  const std::vector<std::string> root = list(fs, "/");
  ASSERT_FALSE(root.empty());
  EXPECT_NE(root.front(), ".");
  EXPECT_EQ(list(fs, ""), root);
}

// ? matches exactly one character and * any run, including none. Letter case is ignored, "*.*"
// also matches a name with no dot, and the whole name must match, so a trailing ".bak" fails.
TEST(Wildcards, MatchAsWindowsDoes) {
  using qd::wildcardMatch;
  EXPECT_TRUE(wildcardMatch("*", "anything"));
  EXPECT_TRUE(wildcardMatch("*.*", "noextension"));
  EXPECT_TRUE(wildcardMatch("*.TXT", "readme.txt"));
  EXPECT_TRUE(wildcardMatch("r?ad*.t*t", "README.TXT"));
  EXPECT_TRUE(wildcardMatch("a*b*c", "aXXbYYbZc"));
  EXPECT_FALSE(wildcardMatch("a*b*c", "aXXbYYbZ"));
  EXPECT_FALSE(wildcardMatch("?", ""));
  EXPECT_FALSE(wildcardMatch("*.txt", "readme.txt.bak"));
  EXPECT_TRUE(wildcardMatch("", ""));
}

// Names match in any case, and a folder's size is 0. A wildcard takes the first match in listing
// order, so "*" finds "." and gives 0.
TEST_F(FileSystem, SizesAndTypes) {
  folder.write("five", "12345");
  std::filesystem::create_directory(folder / "dir");
  EXPECT_EQ(fs->fileSize(folder / "five"), 5);
  EXPECT_EQ(fs->fileSize(folder / "FIVE"), 5);
  EXPECT_EQ(fs->fileSize(folder / "dir"), 0);
  EXPECT_EQ(fs->fileSize(folder / "f*"), 5);
  EXPECT_EQ(fs->fileSize(folder / "*"), 0);  // "." comes first
  // fileType answers 1 for a file, 2 for a folder, and 0 for a missing name or an empty path.
  EXPECT_EQ(fs->fileType(folder / "five"), 1);
  EXPECT_EQ(fs->fileType(folder / "DIR"), 2);
  EXPECT_EQ(fs->fileType(folder / "none"), 0);
  EXPECT_EQ(fs->fileType(""), 0);
}

TEST_F(FileSystem, CopyReplacesWholeOrNotAtAll) {
  folder.write("a", "source bytes");
  folder.write("b", "an old and longer destination");
  // The longer old destination must be replaced completely, with no tail of its old bytes left
  // after the shorter source.
  EXPECT_TRUE(fs->copyFile(folder / "a", folder / "b"));
  EXPECT_EQ(folder.read("b"), "source bytes");

  // Read-only destinations stay, whoever runs the test (root too).
  folder.write("ro", "read only");
  ::chmod((folder / "ro").c_str(), 0444);
  EXPECT_FALSE(fs->copyFile(folder / "a", folder / "ro"));
  EXPECT_EQ(folder.read("ro"), "read only");

  // The mode and modification time come along.
  ::chmod((folder / "a").c_str(), 0640);
  // The time is set five hours back, so a copy that simply got the current time could not match by
  // chance.
  const auto written = std::filesystem::last_write_time(folder / "a") - std::chrono::hours(5);
  std::filesystem::last_write_time(folder / "a", written);
  EXPECT_TRUE(fs->copyFile(folder / "a", folder / "c"));
  struct stat st;
  ASSERT_EQ(::stat((folder / "c").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(std::filesystem::last_write_time(folder / "c"), written);

  EXPECT_FALSE(fs->copyFile(folder / "missing", folder / "b"));
  // Copying a file onto itself fails, also when the destination differs only in letter case, and
  // the source stays as it was.
  EXPECT_FALSE(fs->copyFile(folder / "a", folder / "a"));
  EXPECT_FALSE(fs->copyFile(folder / "a", folder / "A"));
  EXPECT_EQ(folder.read("a"), "source bytes");
  std::filesystem::create_directory(folder / "dir");
  EXPECT_FALSE(fs->copyFile(folder / "a", folder / "dir"));
  EXPECT_FALSE(fs->copyFile(folder / "dir", folder / "d"));
  // A destination whose parent folder is missing fails.
  EXPECT_FALSE(fs->copyFile(folder / "a", folder / "nowhere/x"));

  // A folder that cannot be written: nothing changes (not for root: skip the check).
  if (::geteuid() != 0) {
    ::chmod((folder / "dir").c_str(), 0555);
    EXPECT_FALSE(fs->copyFile(folder / "a", folder / "dir/x"));
    ::chmod((folder / "dir").c_str(), 0755);
  }
  const std::vector<std::string> expected = {".", "..", "a", "b", "c", "dir", "ro"};
  // The listing after all these failed copies shows that no partial or temporary files were left
  // behind.
  EXPECT_EQ(list(fs, folder.path()), expected);  // no temporary files left behind
}

// deleteDir removes only empty folders and deleteFile only files. Both match names in any case,
// accept backslashes and a trailing separator, and fail once the name is gone.
TEST_F(FileSystem, DeletesFilesAndEmptyFoldersOnly) {
  std::filesystem::create_directories(folder / "full/inner");
  folder.write("file", "x");
  EXPECT_FALSE(fs->deleteDir(folder / "full"));
  EXPECT_FALSE(fs->deleteDir(folder / "file"));
  EXPECT_FALSE(fs->deleteDir(folder / "missing"));
  EXPECT_FALSE(fs->deleteFile(folder / "full/inner"));
  EXPECT_TRUE(fs->deleteDir(folder / "FULL\\INNER\\"));
  EXPECT_TRUE(fs->deleteDir(folder / "full"));
  EXPECT_TRUE(fs->deleteFile(folder / "FILE"));
  EXPECT_FALSE(fs->deleteFile(folder / "file"));
  EXPECT_TRUE(fs->createDir(folder / "New"));
  EXPECT_FALSE(fs->createDir(folder / "new"));  // exists, in other case
  // A missing parent folder makes createDir fail.
  EXPECT_FALSE(fs->createDir(folder / "a/b"));
}

// Runs of spaces or tabs separate arguments. Quotes group text and join with text next to them, ""
// gives one empty argument, backslash-quote is a literal quote, and other backslashes are kept.
TEST(ExecFileParameters, SplitLikeACommandLine) {
  using V = std::vector<std::string>;
  EXPECT_EQ(qd::splitParameters(""), V{});
  EXPECT_EQ(qd::splitParameters("a  b\tc"), (V{"a", "b", "c"}));
  EXPECT_EQ(qd::splitParameters("\"two words\" x"), (V{"two words", "x"}));
  EXPECT_EQ(qd::splitParameters("a\"b c\"d"), V{"ab cd"});
  EXPECT_EQ(qd::splitParameters("\"\""), V{""});
  EXPECT_EQ(qd::splitParameters("say \\\"hi\\\""), (V{"say", "\"hi\""}));
  EXPECT_EQ(qd::splitParameters("c:\\path\\file"), V{"c:\\path\\file"});
}

TEST(SystemNames, FoldersEndInASlash) {
  EXPECT_EQ(qd::applicationFolder().back(), '/');
  EXPECT_EQ(qd::temporaryFolder().back(), '/');
  // rfind at position 0 tests that the name starts with "Linux ".
  EXPECT_EQ(qd::operatingSystemName().rfind("Linux ", 0), 0u);
  EXPECT_EQ(qd::processorName(), "Intel");
}

// The private TEMP folder, in a child process so the test's own environment stays.
TEST(PrivateTemp, MadeLowerCase0700AndRemovedAtExit) {
  // setUpPrivateTempFolder changes the environment, so it runs in a forked child. TMPDIR chooses
  // the parent folder, and an unset TEMP with an empty TMP both count as not set.
  TestFolder base;
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TMPDIR", base.path().c_str(), 1);
    ::unsetenv("TEMP");
    ::setenv("TMP", "", 1);
    const std::string folder = qd::setUpPrivateTempFolder();
    const char* temp = std::getenv("TEMP");
    const char* tmp = std::getenv("TMP");
    struct stat st;
    // The folder must be named by both TEMP and TMP, have mode 0700, and sit directly in the base
    // folder.
    const bool ok = !folder.empty() && temp && tmp && folder == temp && folder == tmp &&
                    ::stat(folder.c_str(), &st) == 0 && (st.st_mode & 07777) == 0700 &&
                    std::filesystem::path(folder).parent_path() == base.path();
    // A nested folder with a file in it means removal at exit has to be recursive.
    std::ofstream(folder + "/inside.txt") << "x";
    std::filesystem::create_directory(folder + "/sub");
    std::ofstream(folder + "/sub/deeper.txt") << "y";
    const std::string line = (ok ? "ok " : "bad ") + folder + "\n";
    ssize_t unused = ::write(report[1], line.data(), line.size());
    (void)unused;
    // std::exit runs normal exit handling, after which the parent expects the folder to be gone.
    std::exit(0);
  }
  ::close(report[1]);
  char buffer[4096];
  const ssize_t n = ::read(report[0], buffer, sizeof buffer);
  ::close(report[0]);
  int status;
  ::waitpid(child, &status, 0);
  ASSERT_GT(n, 3);
  // The child sent one line ending in a newline; the newline is dropped and the rest is the status
  // and the folder.
  const std::string line(buffer, size_t(n) - 1);
  ASSERT_EQ(line.substr(0, 3), "ok ") << line;
  const std::string folder = line.substr(3);
  const std::string name = std::filesystem::path(folder).filename();
  // 20 is the 8 characters of "quendel-" plus 12 small letters or digits.
  EXPECT_EQ(name.size(), 20u);
  EXPECT_EQ(name.substr(0, 8), "quendel-");
  for (char c : name) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << name;
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// SIGKILL cannot be caught, so the folder must be removed from outside the killed process. The
// parent polls for up to 5 s.
TEST(PrivateTemp, RemovedWhenTheProcessIsKilled) {
  TestFolder base;
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TMPDIR", base.path().c_str(), 1);
    ::unsetenv("TEMP");
    ::unsetenv("TMP");
    const std::string line = qd::setUpPrivateTempFolder() + "\n";
    std::ofstream(line.substr(0, line.size() - 1) + "/left.txt") << "x";
    ssize_t unused = ::write(report[1], line.data(), line.size());
    (void)unused;
    ::pause();
    std::_Exit(0);
  }
  ::close(report[1]);
  char buffer[4096];
  const ssize_t n = ::read(report[0], buffer, sizeof buffer);
  ::close(report[0]);
  ASSERT_GT(n, 1);
  const std::string folder(buffer, size_t(n) - 1);
  EXPECT_TRUE(std::filesystem::exists(folder + "/left.txt"));
  ::kill(child, SIGKILL);
  int status;
  ::waitpid(child, &status, 0);
  for (int i = 0; i < 500 && std::filesystem::exists(folder); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(PrivateTemp, NotMadeWhenTempAndTmpAreSet) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TEMP", "/somewhere", 1);
    ::setenv("TMP", "/elsewhere", 1);
    // With both TEMP and TMP set, no folder is made, the result is empty, and TEMP keeps the
    // user's value.
    const bool ok = qd::setUpPrivateTempFolder().empty() && std::string(std::getenv("TEMP")) == "/somewhere";
    std::_Exit(ok ? 0 : 1);
  }
  int status;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
