// Archives written and read through the library's C exports.
#include <gtest/gtest.h>
#include <unistd.h>

#include "rc4.h"
#include "test_support.h"
#include "velmar.h"

namespace {

using velmar_test::Bytes;
using velmar_test::bytesOf;
using velmar_test::readFile;
using velmar_test::writeFile;

// Tests share one archive, test.vlm, in a fresh scratch folder; add writes each source file under
// in and appends it, and extract writes into out.
class Archive : public ::testing::Test {
 protected:
  // Adds `data` as the file `name` and returns VLMAddFilePak's result.
  int add(const std::string& name, const Bytes& data, const char* key = "", int encrypt = 0) {
    const std::string source = scratch / "in";
    velmar_test::makeFolder(source);
    writeFile(source + "/" + name, data);
    // VLMAddFilePak returns 0 for an entry stored as it is, the packed size when it packs, and -1
    // on failure, as the tests below expect.
    return VLMAddFilePak(archive.c_str(), (source + "/" + name).c_str(), key, encrypt);
  }

  Bytes extract(const std::string& name, const char* key = "", int* result = nullptr) {
    const std::string out = scratch / "out";
    velmar_test::makeFolder(out);
    ::unlink((out + "/" + name).c_str());
    // The output file was unlinked just before, so when nothing is extracted the read gives empty
    // bytes rather than an earlier test's file.
    const int r = VLMExtractOneFile(archive.c_str(), name.c_str(), out.c_str(), key);
    if (result) *result = r;
    return readFile(out + "/" + name);
  }

  velmar_test::ScratchFolder scratch;
  std::string archive = scratch / "test.vlm";
};

TEST_F(Archive, LaysOutAStoredEntryFieldByField) {
  ASSERT_EQ(add("x.bin", bytesOf("abc")), 0);
  Bytes expected = bytesOf("VLM\r\n");
  for (char c : std::string("x.bin")) expected.push_back(uint8_t(c) ^ 0xF5);
  // Traced for x.bin holding abc: each name byte XORed with 0xF5, CR LF, unpacked size 3 and
  // stored size 3 as little-endian 32-bit ints, a packed flag 0, an encrypted flag 0, then the
  // three data bytes.
  for (int b : std::initializer_list<int>{'\r', '\n', 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 'a', 'b', 'c'}) expected.push_back(uint8_t(b));
  EXPECT_EQ(readFile(archive), expected);
}

TEST_F(Archive, EnciphersWithTheRc4KeySchedule) {
  // The published RC4 test vector: key "Key", plaintext "Plaintext". Too short to pack.
  ASSERT_EQ(add("p.txt", bytesOf("Plaintext"), "Key", 1), 0);
  const Bytes file = readFile(archive);
  // The data is stored last, so the last 9 bytes are the enciphered text and the byte just before
  // them is the encrypted flag.
  const Bytes cipher(file.end() - 9, file.end());
  EXPECT_EQ(cipher, (Bytes{0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3}));
  EXPECT_EQ(file[file.size() - 10], 1) << "encrypted flag";
}

TEST_F(Archive, EmptyKeyUsesAKeyArrayOfZeros) {
  const Bytes data = bytesOf("Plaintext");
  ASSERT_EQ(add("p.txt", data, "", 1), 0);
  Bytes zeroKeyed = data;
  velmar::rc4Apply(std::string_view("\0", 1), zeroKeyed);  // one zero byte repeated = all zeros
  const Bytes file = readFile(archive);
  EXPECT_EQ(Bytes(file.end() - 9, file.end()), zeroKeyed);
  // Guards the test itself: if the zero-keyed cipher left the data unchanged, the equality above
  // would prove nothing.
  EXPECT_NE(zeroKeyed, data);
  // Extracting with the same empty key must undo the cipher.
  EXPECT_EQ(extract("p.txt", ""), data);
}

struct Content {
  const char* name;
  Bytes data;
  // Whether VLMAddFilePak should pack the content, returning a size above 0 and below its length,
  // or store it and return 0.
  bool packs;
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const Content& content, std::ostream* os) { *os << content.name; }

// Parameterised on content and on the encrypt flag, so each content is added and extracted both
// ways.
class ArchiveRoundTrip : public Archive, public ::testing::WithParamInterface<std::tuple<Content, bool>> {};

TEST_P(ArchiveRoundTrip, ExtractsWhatWasAdded) {
  const auto& [content, encrypt] = GetParam();
  const int result = add("file.dat", content.data, "k3y", encrypt);
  if (content.packs) {
    EXPECT_GT(result, 0);
    EXPECT_LT(size_t(result), content.data.size());
  } else {
    EXPECT_EQ(result, 0);
  }
  int extracted = 0;
  EXPECT_EQ(extract("file.dat", "k3y", &extracted), content.data);
  EXPECT_EQ(extracted, 1);
}

// Five contents times two encrypt settings give ten cases, named like text_encrypted or run_plain;
// the 3000 random bytes do not pack, while the 70000 repeated bytes do.
INSTANTIATE_TEST_SUITE_P(
    Contents, ArchiveRoundTrip,
    ::testing::Combine(::testing::Values(Content{"empty", {}, false}, Content{"one_byte", {7}, false},
                                         Content{"text", velmar_test::prose(30000, 4), true},
                                         Content{"random", velmar_test::randomBytes(3000, 4), false},
                                         Content{"run", Bytes(70000, 0xEE), true}),
                       ::testing::Bool()),
    [](const auto& test) {
      return std::string(std::get<0>(test.param).name) + (std::get<1>(test.param) ? "_encrypted" : "_plain");
    });

TEST_F(Archive, WrongKeyGivesGarbageForStoredAndFailureForPackedEntries) {
  const Bytes small = velmar_test::randomBytes(100, 1), text = velmar_test::prose(20000, 1);
  ASSERT_EQ(add("small.bin", small, "right", 1), 0);
  ASSERT_GT(add("text.txt", text, "right", 1), 0);
  int result = 0;
  // A stored entry deciphered with the wrong key still extracts with result 1, giving bytes of the
  // same length that differ from the original.
  const Bytes garbage = extract("small.bin", "wrong", &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(garbage.size(), small.size());
  EXPECT_NE(garbage, small);
  // A packed entry deciphered with the wrong key is no block: nothing is written.
  EXPECT_TRUE(extract("text.txt", "wrong", &result).empty());
  EXPECT_EQ(result, -1);
  EXPECT_EQ(extract("text.txt", "right", &result), text);
}

TEST_F(Archive, FirstOfTwoEntriesWithOneNameWins) {
  ASSERT_GE(add("A.TXT", bytesOf("first")), 0);
  // Names match without regard to case, so both entries answer to a.txt, and the first one added
  // is the one found.
  ASSERT_GE(add("a.txt", bytesOf("second")), 0);
  EXPECT_EQ(VLMTestFileExist(archive.c_str(), "a.Txt"), 1);
  EXPECT_EQ(extract("a.txt"), Bytes()) << "the entry keeps its stored name";
  EXPECT_EQ(extract("A.TXT"), bytesOf("first"));
  const std::string all = scratch / "all";
  velmar_test::makeFolder(all);
  EXPECT_EQ(VLMExtractAllFile(archive.c_str(), all.c_str(), ""), 1);
  EXPECT_EQ(readFile(all + "/A.TXT"), bytesOf("first"));
  // Extract-all also writes only the first of the two.
  EXPECT_FALSE(velmar_test::fileExists(all + "/a.txt"));
}

TEST_F(Archive, NamesCompareWithoutCaseIncludingUpperLatin1) {
  ASSERT_GE(add("\xE9t\xE9.txt", bytesOf("summer")), 0);  // Latin-1 é
  // The upper-case forms of the accented letters still match the stored lower-case name.
  EXPECT_EQ(VLMTestFileExist(archive.c_str(), "\xC9T\xC9.TXT"), 1);
  EXPECT_EQ(VLMTestFileExist(archive.c_str(), "other.txt"), 0);
}

TEST_F(Archive, DestinationTakesEitherSeparatorAndAnyCase) {
  ASSERT_GE(add("f.txt", bytesOf("data")), 0);
  velmar_test::makeFolder(scratch / "Out/Deep");
  const std::string base = scratch.path();
  for (const std::string& destination :
       {base + "/Out/Deep", base + "/Out/Deep/", base + "\\Out\\Deep\\", base + "/out\\DEEP"}) {
    SCOPED_TRACE(destination);
    ::unlink((base + "/Out/Deep/f.txt").c_str());
    // The earlier copy was removed first, so each destination must write the file afresh.
    EXPECT_EQ(VLMExtractOneFile(archive.c_str(), "f.txt", destination.c_str(), ""), 1);
    EXPECT_EQ(readFile(base + "/Out/Deep/f.txt"), bytesOf("data"));
  }
}

TEST_F(Archive, ArchivePathTakesEitherSeparatorAndAnyCase) {
  ASSERT_GE(add("f.txt", bytesOf("data")), 0);
  // The archive path is matched the same way: a backslash separator and TEST.VLM in upper case
  // still open test.vlm.
  const std::string shouted = scratch.path() + "\\TEST.VLM";
  EXPECT_EQ(VLMTestFileExist(shouted.c_str(), "f.txt"), 1);
}

TEST_F(Archive, ExtractingReplacesALongerFile) {
  ASSERT_GE(add("f.txt", bytesOf("short")), 0);
  velmar_test::makeFolder(scratch / "out");
  // A 10000-byte file already there must be replaced whole, not overwritten only at its start.
  writeFile(scratch / "out/f.txt", Bytes(10000, 'x'));
  EXPECT_EQ(VLMExtractOneFile(archive.c_str(), "f.txt", (scratch / "out").c_str(), ""), 1);
  EXPECT_EQ(readFile(scratch / "out/f.txt"), bytesOf("short"));
}

TEST_F(Archive, ExtractingReplacesASymlinkInsteadOfFollowingIt) {
  ASSERT_GE(add("f.txt", bytesOf("payload")), 0);
  velmar_test::makeFolder(scratch / "out");
  writeFile(scratch / "victim", bytesOf("precious"));
  // out/f.txt is a symlink to victim; extraction must replace the link and leave the bytes of
  // victim untouched.
  ASSERT_EQ(::symlink((scratch / "victim").c_str(), (scratch / "out/f.txt").c_str()), 0);
  EXPECT_EQ(VLMExtractOneFile(archive.c_str(), "f.txt", (scratch / "out").c_str(), ""), 1);
  EXPECT_EQ(readFile(scratch / "victim"), bytesOf("precious"));
  EXPECT_EQ(readFile(scratch / "out/f.txt"), bytesOf("payload"));
}

TEST_F(Archive, OutputThatCannotBeCreatedFails) {
  ASSERT_GE(add("f.txt", bytesOf("data")), 0);
  EXPECT_EQ(VLMExtractOneFile(archive.c_str(), "f.txt", (scratch / "missing/folder").c_str(), ""), -1);
  // A folder named f.txt where the output file should go makes both single and full extraction
  // fail with -1.
  velmar_test::makeFolder(scratch / "out/f.txt");  // a folder where the file should go
  EXPECT_EQ(VLMExtractOneFile(archive.c_str(), "f.txt", (scratch / "out").c_str(), ""), -1);
  EXPECT_EQ(VLMExtractAllFile(archive.c_str(), (scratch / "out").c_str(), ""), -1);
}

TEST_F(Archive, MissingSourceAddsNothing) {
  const std::string missing = scratch / "nothing.txt";
  // A missing source fails with -1 before the archive is created, and the source is not created
  // either.
  EXPECT_EQ(VLMAddFilePak(archive.c_str(), missing.c_str(), "", 0), -1);
  EXPECT_FALSE(velmar_test::fileExists(archive));
  EXPECT_FALSE(velmar_test::fileExists(missing)) << "the source is not created";
  ASSERT_GE(add("a.txt", bytesOf("a")), 0);
  const Bytes before = readFile(archive);
  // Once the archive exists, a failed add leaves its bytes unchanged.
  EXPECT_EQ(VLMAddFilePak(archive.c_str(), missing.c_str(), "", 0), -1);
  EXPECT_EQ(readFile(archive), before);
}

TEST_F(Archive, AddingToAFileThatIsNoArchiveLeavesItAlone) {
  writeFile(archive, bytesOf("my notes\n"));
  // A file without the archive's header line is refused with -1 and left as it was.
  EXPECT_EQ(add("a.txt", bytesOf("a")), -1);
  EXPECT_EQ(readFile(archive), bytesOf("my notes\n"));
}

TEST_F(Archive, AppendedToAProgramFileIsFoundByItsTrailingOffset) {
  ASSERT_GE(add("asset.txt", bytesOf("inside")), 0);
  Bytes program = velmar_test::randomBytes(5000, 2);
  const uint32_t start = uint32_t(program.size());
  const Bytes archiveBytes = readFile(archive);
  program.insert(program.end(), archiveBytes.begin(), archiveBytes.end());
  // The last 4 bytes give the offset where the archive starts, 5000 here, just after the program
  // bytes.
  velmar_test::putU32(program, start);
  velmar_test::makeFolder(scratch / "out");
  // The extension decides whether the trailing offset is used and is compared without case: exe
  // and scr both use it, as Game.Exe and saver.SCR show.
  for (const char* name : {"game.exe", "Game.Exe", "saver.SCR"}) {
    SCOPED_TRACE(name);
    const std::string path = scratch / name;
    writeFile(path, program);
    EXPECT_EQ(VLMTestFileExist(path.c_str(), "ASSET.TXT"), 1);
    EXPECT_EQ(VLMExtractOneFile(path.c_str(), "asset.txt", (scratch / "out").c_str(), ""), 1);
    EXPECT_EQ(readFile(scratch / "out/asset.txt"), bytesOf("inside"));
  }
  // The same bytes under another extension start at offset 0, where there is no "VLM" line.
  const std::string other = scratch / "game.bin";
  writeFile(other, program);
  EXPECT_EQ(VLMExtractOneFile(other.c_str(), "asset.txt", (scratch / "out").c_str(), ""), -1);
}

TEST_F(Archive, UnreadableOrForeignArchivesFail) {
  const std::string missing = scratch / "none.vlm";
  // A missing archive gives -1 from each of the three calls.
  EXPECT_EQ(VLMTestFileExist(missing.c_str(), "a"), -1);
  EXPECT_EQ(VLMExtractOneFile(missing.c_str(), "a", scratch.path().c_str(), ""), -1);
  EXPECT_EQ(VLMExtractAllFile(missing.c_str(), scratch.path().c_str(), ""), -1);
  const std::string foreign = scratch / "notes.vlm";
  // A file with the .vlm extension but no header line is refused as well.
  writeFile(foreign, bytesOf("hello\nworld\n"));
  EXPECT_EQ(VLMExtractOneFile(foreign.c_str(), "world", scratch.path().c_str(), ""), -1);
  EXPECT_EQ(VLMExtractAllFile(foreign.c_str(), scratch.path().c_str(), ""), -1);
  EXPECT_EQ(VLMTestFileExist(foreign.c_str(), "world"), -1) << "its second line reads as a cut entry";
}

}  // namespace
