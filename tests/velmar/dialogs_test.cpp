// Message boxes, requesters and renaming. Dialogs run a stand-in zenity script that records its
// arguments and answers as told, since tests have no display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "test_support.h"
#include "velmar.h"

namespace {

using velmar_test::bytesOf;
using velmar_test::readFile;

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // The previous value is saved before overwriting, so the destructor can put it back. A variable
  // that is set but empty counts as present and is later restored as empty.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    ::setenv(name, value.c_str(), 1);
  }
  // Only the name pointer is stored, not a copy, so the name must outlive the object. Every caller
  // here passes a string literal.
  ~ScopedEnv() { hadOld_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

// With both display variables empty, each message kind gives a fixed answer without showing
// anything. For kind 2 it is 7, the same as the status-1 answer in MessageBoxButtons; for kind 3
// it is 2, the same as the cancel answer there. Every requester answers with empty text.
TEST(Dialogs, WithoutADisplayAnswerWithTheDismissingButton) {
  ScopedEnv noX("DISPLAY", ""), noWayland("WAYLAND_DISPLAY", "");
  EXPECT_EQ(VLMMessageAlert("Alert", "text", 1), 1);
  EXPECT_EQ(VLMMessageAlert("Alert", "text", 2), 7);
  EXPECT_EQ(VLMMessageAlert("Alert", "text", 3), 2);
  EXPECT_EQ(VLMMessageAlert("Alert", "text", 4), 0);
  EXPECT_STREQ(VLMOpenFileRequester("Open", "", 1, "All|*.*"), "");
  EXPECT_STREQ(VLMSaveFileRequester("Save", "", 1, "All|*.*"), "");
  EXPECT_STREQ(VLMOpenPathRequester("Folder", "/tmp"), "");
}

// Members are built in declaration order, so scratch exists before path and log use its folder
// name. Destruction runs in reverse, so the environment is restored before the folder is removed.
class FakeZenity : public ::testing::Test {
 protected:
  void SetUp() override {
    // The script writes each argument on its own line to $FAKE_ZENITY_LOG, overwriting the log on
    // every run. It prints $FAKE_ZENITY_OUTPUT only when that is non-empty and exits with
    // $FAKE_ZENITY_STATUS.
    velmar_test::writeFile(scratch / "zenity",
                           bytesOf("#!/bin/sh\n"
                                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$FAKE_ZENITY_LOG\"\n"
                                   "[ -n \"$FAKE_ZENITY_OUTPUT\" ] && printf '%s\\n' \"$FAKE_ZENITY_OUTPUT\"\n"
                                   "exit \"$FAKE_ZENITY_STATUS\"\n"));
    ::chmod((scratch / "zenity").c_str(), 0755);
  }

  // Sets what the script reports on its next run. When the optional is reset or the fixture ends,
  // each ScopedEnv puts the earlier value back.
  void answer(int status, const std::string& output) {
    status_.emplace("FAKE_ZENITY_STATUS", std::to_string(status));
    output_.emplace("FAKE_ZENITY_OUTPUT", output);
  }

  // Returns the arguments of the most recent dialog run only, because the script truncates the log
  // each time.
  std::string arguments() const {
    const auto bytes = readFile(scratch / "log");
    return std::string(bytes.begin(), bytes.end());
  }

  velmar_test::ScratchFolder scratch;
  ScopedEnv display{"DISPLAY", ":99"};
  // PATH holds only the scratch folder, so the zenity that is looked up is the script.
  ScopedEnv path{"PATH", scratch.path()};
  ScopedEnv log{"FAKE_ZENITY_LOG", scratch / "log"};
  std::optional<ScopedEnv> status_, output_;
};

// kind is the message box type, status and output are what the fake zenity exits with and prints,
// and button is the value the alert must return.
struct Answer {
  int kind, status;
  const char* output;
  int button;
};

TEST_F(FakeZenity, MessageBoxButtons) {
  // Kind 1 gives 1 whatever happens. Kinds 2 and 3 give 6 on status 0 and 7 on status 1. Kind 3
  // gives 2 when status 1 comes with the printed text "Cancel", and also on the other status, 5.
  const Answer answers[] = {
      {1, 0, "", 1}, {2, 0, "", 6}, {2, 1, "", 7}, {3, 0, "", 6}, {3, 1, "", 7}, {3, 1, "Cancel", 2}, {3, 5, "", 2},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(testing::Message() << "kind " << a.kind << " status " << a.status << " " << a.output);
    status_.reset();
    output_.reset();
    answer(a.status, a.output);
    // The text reaches zenity unchanged, with --no-markup, so the tags are shown as written.
    EXPECT_EQ(VLMMessageAlert("Title", "Some <b>text</b>", a.kind), a.button);
    EXPECT_NE(arguments().find("--text=Some <b>text</b>\n"), std::string::npos);
    EXPECT_NE(arguments().find("--no-markup"), std::string::npos);
  }
}

// Index 2 picks the second description/pattern pair, "Pictures", and puts it first. The other
// pairs follow in their listed order. ";" becomes a space and "*.*" becomes "*".
TEST_F(FakeZenity, FileRequesterOffersTheChosenPatternFirst) {
  answer(0, "/home/me/picture.png");
  EXPECT_STREQ(VLMOpenFileRequester("Pick", "", 2, "Text|*.txt|Pictures|*.bmp;*.png|All files|*.*"),
               "/home/me/picture.png");
  EXPECT_EQ(arguments(),
            "--file-selection\n--title=Pick\n--file-filter=Pictures | *.bmp *.png\n"
            "--file-filter=Text | *.txt\n--file-filter=All files | *\n");
}

// Exit status 1 gives empty text for both requesters. The second find sees only the folder call
// because the log is rewritten on each run.
TEST_F(FakeZenity, CancelledRequestersGiveEmptyText) {
  answer(1, "");
  EXPECT_STREQ(VLMSaveFileRequester("Save", "name.sav", 1, "Saves|*.sav"), "");
  EXPECT_NE(arguments().find("--save\n"), std::string::npos);
  EXPECT_STREQ(VLMOpenPathRequester("Folder", ""), "");
  EXPECT_NE(arguments().find("--directory\n"), std::string::npos);
}

// A nonzero return means the file was moved and 0 means nothing happened, as the expectations
// below show.
TEST(Rename, MovesButNeverReplaces) {
  velmar_test::ScratchFolder scratch;
  velmar_test::writeFile(scratch / "a.txt", bytesOf("a"));
  velmar_test::writeFile(scratch / "b.txt", bytesOf("b"));
  // The target already exists, so the call returns 0 and b.txt keeps its content.
  EXPECT_EQ(VLMRenameFile((scratch / "a.txt").c_str(), (scratch / "b.txt").c_str()), 0);
  EXPECT_EQ(readFile(scratch / "b.txt"), bytesOf("b"));
  // The source is named in a different case from the file on disk and is still found.
  EXPECT_NE(VLMRenameFile((scratch / "A.TXT").c_str(), (scratch / "c.txt").c_str()), 0);
  EXPECT_EQ(readFile(scratch / "c.txt"), bytesOf("a"));
  EXPECT_FALSE(velmar_test::fileExists(scratch / "a.txt"));
  EXPECT_NE(VLMRenameFile((scratch / "c.txt").c_str(), (scratch / "C.TXT").c_str()), 0) << "case-only change";
  EXPECT_EQ(readFile(scratch / "C.TXT"), bytesOf("a"));
  // A missing source gives 0.
  EXPECT_EQ(VLMRenameFile((scratch / "gone.txt").c_str(), (scratch / "d.txt").c_str()), 0);
}

}  // namespace
