// Path resolution: "\" separators and the case-insensitive fallback.
#include "os/path_resolve.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "test_support.h"

namespace {

// Every case below resolves against Data/Sub/File.TXT.
class PathResolve : public ::testing::Test {
 protected:
  void SetUp() override {
    velmar_test::makeFolder(scratch / "Data/Sub");
    velmar_test::writeFile(scratch / "Data/Sub/File.TXT", {});
  }
  velmar_test::ScratchFolder scratch;
};

struct Resolution {
  const char* given;  // below the scratch folder
  const char* expected;
};

// Each component that exists is matched without regard to case and replaced by its spelling on
// disk, and doubled separators collapse. A missing name, such as new.txt, is kept as written. ".."
// is kept literally, and the name after it is then matched again.
TEST_F(PathResolve, FindsExistingEntriesAndKeepsTheRestAsWritten) {
  const Resolution cases[] = {
      {"/Data/Sub/File.TXT", "/Data/Sub/File.TXT"},
      {"\\Data\\Sub\\File.TXT", "/Data/Sub/File.TXT"},
      {"/data/SUB/file.txt", "/Data/Sub/File.TXT"},
      {"\\DATA\\sub/FILE.txt", "/Data/Sub/File.TXT"},
      {"/data//sub/file.txt", "/Data/Sub/File.TXT"},
      {"/DATA/new.txt", "/Data/new.txt"},
      {"/DATA\\SUB\\", "/Data/Sub/"},
      {"/nothing/Data/x", "/nothing/Data/x"},
      {"/data/../DATA/sub", "/Data/../Data/Sub"},
  };
  for (const Resolution& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(qd::resolvePath(scratch.path() + c.given), scratch.path() + c.expected);
  }
}

// An exact match wins even when other case variants exist; otherwise A.txt resolves to A.TXT.
TEST_F(PathResolve, PrefersTheExactNameThenTheFirstVariant) {
  velmar_test::writeFile(scratch / "Data/a.txt", {});
  velmar_test::writeFile(scratch / "Data/A.TXT", {});
  velmar_test::writeFile(scratch / "Data/a.TXT", {});
  EXPECT_EQ(qd::resolvePath(scratch / "Data/a.TXT"), scratch / "Data/a.TXT");
  EXPECT_EQ(qd::resolvePath(scratch / "Data/A.txt"), scratch / "Data/A.TXT");
}

// A relative path resolves against the working directory and stays relative. A missing one only
// has its separators turned to "/".
TEST_F(PathResolve, ResolvesRelativePaths) {
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(scratch.path().c_str()), 0);
  const std::string resolved = qd::resolvePath("data\\sub\\file.txt");
  const std::string missing = qd::resolvePath("missing\\file");
  // The previous directory is restored before checking, so later tests run from where they
  // started.
  ASSERT_EQ(::chdir(previous), 0);
  EXPECT_EQ(resolved, "Data/Sub/File.TXT");
  EXPECT_EQ(missing, "missing/file");
}

}  // namespace
