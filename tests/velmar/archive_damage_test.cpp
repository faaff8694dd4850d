// Hostile and damaged archives: names that leave the folder, cut files, lying fields.
#include <gtest/gtest.h>

#include "jc.h"
#include "test_support.h"
#include "velmar.h"

namespace {

using velmar_test::Bytes;
using velmar_test::bytesOf;
using velmar_test::rawEntry;

// Five bytes, the line every archive starts with; a file cut right after it is an archive with no
// entries, which is why cut 5 counts as sound below.
Bytes header() { return bytesOf("VLM\r\n"); }

void append(Bytes& archive, const Bytes& more) { archive.insert(archive.end(), more.begin(), more.end()); }

// An unpacked entry: both size fields equal the text length and both flag bytes are 0.
Bytes storedEntry(std::string_view name, std::string_view text) {
  return rawEntry(name, uint32_t(text.size()), uint32_t(text.size()), 0, 0, bytesOf(text));
}

// Each test writes its archive to hostile.vlm in a fresh scratch folder and extracts into out,
// which SetUp creates.
class Damaged : public ::testing::Test {
 protected:
  void SetUp() override { velmar_test::makeFolder(out); }
  std::string write(const Bytes& bytes) {
    writeFile(archive, bytes);
    return archive;
  }
  static void writeFile(const std::string& path, const Bytes& bytes) { velmar_test::writeFile(path, bytes); }

  velmar_test::ScratchFolder scratch;
  std::string archive = scratch / "hostile.vlm";
  std::string out = scratch / "out";
};

TEST_F(Damaged, EntriesWhoseNamesLeaveTheFolderAreRefused) {
  // VLMTestFileExist still finds each unsafe name and returns 1, but VLMExtractOneFile returns 0
  // for it, and VLMExtractAllFile skips them all yet returns 1 after writing good.txt.
  const char* const unsafe[] = {"../escaped.txt", "/tmp/absolute.txt", "sub/inner.txt", "..\\escaped.txt", "..", "."};
  Bytes bytes = header();
  for (const char* name : unsafe) append(bytes, storedEntry(name, "bad"));
  append(bytes, storedEntry("good.txt", "good"));
  write(bytes);
  // out/sub exists, so a refusal of sub/inner.txt cannot come from a missing folder.
  velmar_test::makeFolder(out + "/sub");

  for (const char* name : unsafe) {
    SCOPED_TRACE(name);
    EXPECT_EQ(VLMTestFileExist(archive.c_str(), name), 1);
    EXPECT_EQ(VLMExtractOneFile(archive.c_str(), name, out.c_str(), ""), 0);
  }
  EXPECT_EQ(VLMExtractAllFile(archive.c_str(), out.c_str(), ""), 1);
  EXPECT_EQ(velmar_test::readFile(out + "/good.txt"), bytesOf("good"));
  for (const std::string& path : {scratch / "escaped.txt", out + "/sub/inner.txt", out + "/..\\escaped.txt",
                                 std::string("/tmp/absolute.txt")})
    EXPECT_FALSE(velmar_test::fileExists(path)) << path;
}

TEST_F(Damaged, CutAtEveryByteNeverReadsPastTheEnd) {
  const Bytes packedData = velmar_test::prose(3000, 3);
  const Bytes block = velmar::jc::encode(packedData);
  Bytes full = header();
  append(full, rawEntry("first.txt", uint32_t(packedData.size()), uint32_t(block.size()), 1, 0, block));
  // firstEnd is the offset where the entry for second.txt begins.
  const size_t firstEnd = full.size();
  append(full, storedEntry("second.txt", "the second entry"));

  for (size_t cut = 0; cut <= full.size(); ++cut) {
    SCOPED_TRACE(cut);
    write(Bytes(full.begin(), full.begin() + cut));
    // A cut between entries leaves a shorter, sound archive; any other cut is damage.
    const bool whole = cut == full.size(), betweenEntries = cut == 5 || cut == firstEnd;
    // Traced for second.txt: cut 5 or cut firstEnd gives 0, a shorter sound archive without it;
    // the full length gives 1; every other cut gives -1.
    const int second = whole ? 1 : betweenEntries ? 0 : -1;
    EXPECT_EQ(VLMExtractOneFile(archive.c_str(), "second.txt", out.c_str(), ""), second);
    EXPECT_EQ(VLMTestFileExist(archive.c_str(), "second.txt"), second);
    // first.txt extracts once its own entry is whole, even when the entry after it is cut, so the
    // reader stops at the first match instead of checking the rest.
    EXPECT_EQ(VLMExtractOneFile(archive.c_str(), "first.txt", out.c_str(), ""),
              cut >= firstEnd ? 1 : cut == 5 ? 0 : -1);
  }
}

struct Lie {
  const char* name;
  Bytes entry;
};

TEST_F(Damaged, LyingFieldsStopTheReader) {
  const Bytes text = velmar_test::prose(2000, 5);
  const Bytes block = velmar::jc::encode(text);
  Bytes corrupt = block;
  // Flipping one byte in the middle of the packed block makes it fail to unpack although its sizes
  // stay right.
  corrupt[block.size() / 2] ^= 0x55;
  const uint32_t packedSize = uint32_t(block.size()), size = uint32_t(text.size());
  // Each lie must give -1 from both extract calls and leave no out/x behind, so no partial output
  // survives a failure.
  const Lie lies[] = {
      {"stored_size_past_the_end", rawEntry("x", 4, 0xFFFFFFF0u, 0, 0, bytesOf("data"))},
      {"packed_stored_size_past_the_end", rawEntry("x", size, packedSize + 1, 1, 0, block)},
      {"unknown_packed_flag", rawEntry("x", 4, 4, 2, 0, bytesOf("data"))},
      {"stored_sizes_differ", rawEntry("x", 3, 4, 0, 0, bytesOf("data"))},
      {"unpacked_size_disagrees_with_block", rawEntry("x", 0xFFFFFFFFu, packedSize, 1, 0, block)},
      {"corrupt_block", rawEntry("x", size, packedSize, 1, 0, corrupt)},
      {"not_a_block", rawEntry("x", 4, 4, 1, 0, bytesOf("data"))},
  };
  for (const Lie& lie : lies) {
    SCOPED_TRACE(lie.name);
    Bytes bytes = header();
    append(bytes, lie.entry);
    write(bytes);
    EXPECT_EQ(VLMExtractOneFile(archive.c_str(), "x", out.c_str(), ""), -1);
    EXPECT_EQ(VLMExtractAllFile(archive.c_str(), out.c_str(), ""), -1);
    EXPECT_FALSE(velmar_test::fileExists(out + "/x"));
  }
}

TEST_F(Damaged, AppendedArchiveWithALyingOffsetFails) {
  Bytes program = header();
  append(program, storedEntry("a.txt", "a"));
  // The trailing 4-byte offset points far past the end of the file; with a .exe name the reader
  // uses that offset and must fail with -1 instead of reading there.
  velmar_test::putU32(program, 0x7FFFFFFF);
  const std::string path = scratch / "game.exe";
  writeFile(path, program);
  EXPECT_EQ(VLMTestFileExist(path.c_str(), "a.txt"), -1);
  EXPECT_EQ(VLMExtractOneFile(path.c_str(), "a.txt", out.c_str(), ""), -1);
}

}  // namespace
