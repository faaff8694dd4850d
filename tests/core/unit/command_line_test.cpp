// Splitting the program's own path off a process command line.
#include <gtest/gtest.h>

#include "abi/command_line.h"

namespace {

TEST(CommandLine, DropsTheProgramPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"\"C:\\Program Files\\game.exe\" -a b", "-a b"},
      {"game.exe -a b ", "-a b"},
      {"game.exe", ""},
      {"   game.exe x", "x"},
      {"\"unterminated -a b", ""},
      {"", ""},
  };
  // The run trims what it is given, so compare the trimmed text, as the program sees it.
  for (auto [line, arguments] : cases)
    EXPECT_EQ(qd::trimSpaces(qd::programArguments(line)), arguments) << line;
}

TEST(CommandLine, JoinsArgumentsQuotingSpaces) {
  char a0[] = "/usr/bin/game", a1[] = "two words", a2[] = "-x", a3[] = "";
  char* argv[] = {a0, a1, a2, a3};
  std::string line = qd::joinArguments(4, argv);
  EXPECT_EQ(line, "/usr/bin/game \"two words\" -x \"\"");
  EXPECT_EQ(qd::programArguments(line), "\"two words\" -x \"\"");
}

}  // namespace
