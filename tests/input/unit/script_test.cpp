// The input script format.
#include <gtest/gtest.h>

#include "gx/input_script.h"

namespace {

// The comment line and the blank line produce no events, leaving 14 from the 16 lines. Each event
// is formatted and reparsed, and the two formatted forms must match, which checks that the parser
// accepts everything formatInputEvent writes.
TEST(InputScript, ReadsEveryEventAndWritesItBack) {
  const char* text =
      "# a comment\n"
      "0 key down 30\n"
      "\n"
      "2 key up 30\n"
      "3 mouse move 120 80\n"
      "3 mouse down 1\n"
      "4 mouse up 3\n"
      "5 mouse wheel -2\n"
      "6 joy 0 attach gamepad\n"
      "6 joy 1 attach joystick\n"
      "7 joy 0 axis 1 -0.5\n"
      "7 joy 0 button 31 down\n"
      "8 joy 0 button 31 up\n"
      "9 joy 1 hat 90\n"
      "9 joy 1 hat -1\n"
      "10 joy 1 detach\n";
  std::string error;
  auto events = qd::parseInputScript(text, &error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 14u);
  std::string written;
  for (const auto& e : *events) written += qd::formatInputEvent(e) + "\n";
  auto again = qd::parseInputScript(written, &error);
  ASSERT_TRUE(again) << error;
  for (size_t i = 0; i < events->size(); ++i) EXPECT_EQ(qd::formatInputEvent((*again)[i]), qd::formatInputEvent((*events)[i]));
  // Index 4 is "4 mouse up 3", so its frame is 4. Index 8 is "7 joy 0 axis 1 -0.5", so its value
  // is -0.5.
  EXPECT_EQ((*events)[4].frame, 4u);
  EXPECT_EQ((*events)[8].value, -0.5f);
}

TEST(InputScript, NamesTheBadLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"0 key down 30\nbanana\n", "line 2"},
      {"0 key down 0\n", "line 1"},
      {"0 key down 256\n", "line 1"},
      {"0 key press 30\n", "line 1"},
      {"0 mouse down 4\n", "line 1"},
      {"0 mouse move 10\n", "line 1"},
      {"0 joy 0 axis 8 0.5\n", "line 1"},
      {"0 joy 0 axis 0 1.5\n", "line 1"},
      {"0 joy 0 button 32 down\n", "line 1"},
      {"0 joy 0 attach wheel\n", "line 1"},
      {"0 key down 30 extra\n", "line 1"},
      {"-1 key down 30\n", "line 1"},
      {"# ok\n5 key down 30\n3 key up 30\n", "line 3"},
  };
  for (auto [text, line] : cases) {
    std::string error;
    // The parse result converts to false when parsing fails, and the message is written to error.
    EXPECT_FALSE(qd::parseInputScript(text, &error)) << text;
    EXPECT_NE(error.find(line), std::string::npos) << text << " -> " << error;
  }
}

}  // namespace
