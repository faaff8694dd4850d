// The hosts' private TEMP folder, seen from outside: qdrun, the launcher and a program
// executable each run a program that reports TEMP; the folder is gone once the host has
// exited, and also once a host was killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "test_folder.h"

extern char** environ;

namespace {

// The environment without TEMP and TMP.
std::vector<char*> environmentWithoutTemp() {
  // The vector holds pointers into environ, not copies. Leaving out TEMP and TMP makes each host
  // create its own private folder.
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "TEMP=", 5) && std::strncmp(*e, "TMP=", 4)) env.push_back(*e);
  env.push_back(nullptr);
  return env;
}

pid_t start(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> env = environmentWithoutTemp();
  pid_t pid;
  // posix_spawn does not search PATH, so argv[0] must be a path to the host. A failed spawn
  // returns -1, which the tests' ASSERT_GT rejects.
  return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) == 0 ? pid : -1;
}

std::string waitForReport(const TestFolder& folder) {
  // The report is polled for up to 30 s, and trailing CR and LF are stripped so the text is just
  // the folder path.
  for (int i = 0; i < 3000 && !std::filesystem::exists(folder / "report"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string text = folder.read("report");
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

struct Host {
  const char* name;
  std::vector<std::string> command;  // the report file and options follow
};

// Lets gtest print a Host by its name in failure messages.
void PrintTo(const Host& host, std::ostream* out) { *out << host.name; }

class Hosts : public ::testing::TestWithParam<Host> {};

TEST_P(Hosts, RemoveTheTempFolderAtExit) {
  TestFolder folder;
  std::vector<std::string> command = GetParam().command;
  command.push_back(folder / "report");
  const pid_t pid = start(command);
  ASSERT_GT(pid, 0);
  int status;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  const std::string temp = waitForReport(folder);
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(std::filesystem::path(temp).filename().string().substr(0, 8), "quendel-");
  // The host has already exited, so the folder it reported must already be gone.
  EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_P(Hosts, RemoveTheTempFolderWhenKilled) {
  TestFolder folder;
  std::vector<std::string> command = GetParam().command;
  command.push_back(folder / "report");
  // "wait" keeps the program running after it writes the report, so the host can be killed while
  // the folder exists.
  command.push_back("wait");
  const pid_t pid = start(command);
  ASSERT_GT(pid, 0);
  const std::string temp = waitForReport(folder);
  struct stat st;
  // The stat runs before the kill, so the folder's existence and its 0700 mode are checked while
  // the host is alive.
  const bool existed = ::stat(temp.c_str(), &st) == 0;
  ::kill(pid, SIGKILL);
  int status;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(existed) << temp;
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  for (int i = 0; i < 500 && std::filesystem::exists(temp); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(std::filesystem::exists(temp));
}

// The same two tests run for qdrun, the launcher and a standalone executable, each named by its
// Host name.
INSTANTIATE_TEST_SUITE_P(All, Hosts,
                         ::testing::Values(Host{"qdrun", {QDRUN, TEMP_REPORT_MODULE}},
                                           Host{"launcher", {LAUNCHER, "--module", TEMP_REPORT_MODULE}},
                                           Host{"executable", {TEMP_REPORT_EXE}}),
                         [](const ::testing::TestParamInfo<Host>& param) { return std::string(param.param.name); });

}  // namespace
