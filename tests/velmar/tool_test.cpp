// The velmar command-line tool, run as a separate program.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "test_support.h"

// Passed to posix_spawn so the tool inherits the test's environment.
extern char** environ;

namespace {

using velmar_test::Bytes;
using velmar_test::readFile;

// Returns the tool's exit status, or -1 when it could not be started or ended by a signal.
// VELMAR_TOOL serves as both program path and argv[0]. Output and errors go to /dev/null.
int runTool(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), VELMAR_TOOL);
  std::vector<char*> argv;
  // argv points into arguments, which lives until posix_spawn has returned.
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int spawned = posix_spawn(&pid, VELMAR_TOOL, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    velmar_test::writeFile(scratch / "story.txt", text);
    velmar_test::writeFile(scratch / "noise.bin", noise);
  }
  velmar_test::ScratchFolder scratch;
  // Declared after scratch, so the folder exists when this path is built from it.
  std::string archive = scratch / "a.vlm";
  Bytes text = velmar_test::prose(20000, 1), noise = velmar_test::randomBytes(500, 1);
};

struct ToolRun {
  std::vector<std::string> arguments;
  int status;
};

// 0 means success, 1 a failed operation (wrong key, absent entry, missing folder or file, not an
// archive), and 2 a usage error. Runs go in order and share the archive, so the adds must come
// first. "STORY.TXT" finds story.txt without regard to case.
TEST_F(Tool, ExitStatusTellsSuccessFromFailure) {
  const std::string story = scratch / "story.txt", noiseFile = scratch / "noise.bin", out = scratch / "out";
  const std::string hidden = scratch / "hidden.vlm";
  const ToolRun runs[] = {
      {{"add", archive, story, noiseFile}, 0},
      {{"add", hidden, story, "--encrypt", "--key", "s3cret"}, 0},
      {{"list", archive}, 0},
      {{"test", archive}, 0},
      {{"test", hidden, "--key", "s3cret"}, 0},
      {{"test", hidden, "--key", "wrong"}, 1},
      {{"extract", archive, "-C", out}, 0},
      {{"extract", archive, "STORY.TXT", "-C", out}, 0},
      {{"extract", archive, "absent.txt", "-C", out}, 1},
      {{"extract", hidden, "-C", scratch / "missing"}, 1},
      {{"add", archive, scratch / "no-such-file"}, 1},
      {{"list", scratch / "no-such.vlm"}, 1},
      {{"list", story}, 1},
      {{"list"}, 2},
      {{"unpack", archive}, 2},
      {{"add", archive}, 2},
      {{"list", archive, "--encrypt"}, 2},
      {{"extract", archive, "--key"}, 2},
  };
  // Made before the runs so the extracts can write into it.
  velmar_test::makeFolder(out);
  for (const ToolRun& run : runs) {
    std::string line;
    for (const std::string& a : run.arguments) line += a + " ";
    SCOPED_TRACE(line);
    EXPECT_EQ(runTool(run.arguments), run.status);
  }
  EXPECT_EQ(readFile(out + "/story.txt"), text);
  EXPECT_EQ(readFile(out + "/noise.bin"), noise);
}

// An add that fails partway must leave the archive byte for byte as before.
TEST_F(Tool, FailedAddLeavesTheArchiveAsItWas) {
  ASSERT_EQ(runTool({"add", archive, scratch / "story.txt"}), 0);
  const Bytes before = readFile(archive);
  EXPECT_EQ(runTool({"add", archive, scratch / "noise.bin", scratch / "no-such-file"}), 1);
  EXPECT_EQ(readFile(archive), before);
}

TEST_F(Tool, ExtractSkipsUnsafeNamesAndReportsIt) {
  // The archive is built by hand so it can hold a name that climbs out of the target folder.
  Bytes bytes = velmar_test::bytesOf("VLM\r\n");
  for (const char* name : {"../up.txt", "fine.txt"}) {
    const Bytes entry = velmar_test::rawEntry(name, 2, 2, 0, 0, velmar_test::bytesOf("ok"));
    bytes.insert(bytes.end(), entry.begin(), entry.end());
  }
  velmar_test::writeFile(archive, bytes);
  velmar_test::makeFolder(scratch / "out");
  // The unsafe entry is skipped and the status is 1, yet the safe entry is still extracted.
  EXPECT_EQ(runTool({"extract", archive, "-C", scratch / "out"}), 1);
  EXPECT_EQ(readFile(scratch / "out/fine.txt"), velmar_test::bytesOf("ok"));
  EXPECT_FALSE(velmar_test::fileExists(scratch / "up.txt"));
}

}  // namespace
