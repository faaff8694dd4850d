// Whole-file reads (os/files.h), which velmar and the sound engine load files with.
#include "os/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "test_folder.h"

namespace {

std::string someBytes() {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += char((i * 7919) >> 3);
  bytes[0] = '\0';  // a zero byte does not end the read
  return bytes;
}

TEST(ReadWholeFile, GivesEveryByteOfAFile) {
  TestFolder folder;
  const std::string bytes = someBytes();
  folder.write("data.bin", bytes);

  // Starting with three bytes checks that the old contents are thrown away: the vector must equal
  // the file exactly, with none of 1, 2, 3 left in front or behind.
  std::vector<uint8_t> asBytes = {1, 2, 3};  // replaced, not appended to
  ASSERT_TRUE(qd::readWholeFile(folder / "data.bin", asBytes));
  EXPECT_EQ(std::string(asBytes.begin(), asBytes.end()), bytes);

  std::string asText = "old";
  // The std::string overload is checked on the same file, so both output types must carry zero
  // bytes and every other byte value through unchanged.
  ASSERT_TRUE(qd::readWholeFile(folder / "data.bin", asText));
  EXPECT_EQ(asText, bytes);
}

TEST(ReadWholeFile, AnEmptyFileIsReadAsNoBytes) {
  TestFolder folder;
  folder.write("empty", "");
  std::vector<uint8_t> out = {9};
  // Success with an empty result shows that zero length is a valid file, not a failure, and that
  // the single 9 is cleared.
  ASSERT_TRUE(qd::readWholeFile(folder / "empty", out));
  EXPECT_TRUE(out.empty());
}

TEST(ReadWholeFile, FailsOnWhatIsNoReadableRegularFile) {
  TestFolder folder;
  std::vector<uint8_t> out;
  EXPECT_FALSE(qd::readWholeFile(folder / "missing", out));
  EXPECT_FALSE(qd::readWholeFile(folder.path(), out));  // a folder
  EXPECT_FALSE(qd::readWholeFile("/dev/null", out));  // a device, however readable
  if (::geteuid() != 0) {  // root reads anything
    folder.write("locked", "secret");
    ASSERT_EQ(::chmod((folder / "locked").c_str(), 0), 0);
    EXPECT_FALSE(qd::readWholeFile(folder / "locked", out));
  }
}

// The third argument is a size limit in bytes, and a file exactly at the limit passes: with a
// ten-byte file, 9 refuses and 10 reads all of it.
TEST(ReadWholeFile, ALimitRefusesOnlyLargerFiles) {
  TestFolder folder;
  folder.write("ten", "0123456789");
  std::vector<uint8_t> out;
  EXPECT_FALSE(qd::readWholeFile(folder / "ten", out, 9));
  ASSERT_TRUE(qd::readWholeFile(folder / "ten", out, 10));
  EXPECT_EQ(std::string(out.begin(), out.end()), "0123456789");
}

}  // namespace
