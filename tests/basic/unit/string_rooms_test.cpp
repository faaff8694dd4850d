// Texts short enough for their objects' own rooms are joined, copied and compared a word
// at a time: every length across the word and room boundaries, cut texts and recycled
// objects, checked against the same work on std::string.
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "basic/conversions.h"
#include "runtime_test_support.h"

namespace qd {
namespace {

using test::textOf;

class StringRooms : public test::RuntimeTest {};

constexpr int kPastRoom = int(qdStr::kLocalCapacity) + 10;

// n bytes, none of them NUL, running from `first` through the high values and around.
std::string sample(int n, int first) {
  std::string text;
  for (int i = 0; i < n; ++i) text += char(1 + (first + i * 37) % 255);
  return text;
}

int sign(int value) { return (value > 0) - (value < 0); }

TEST_F(StringRooms, JoinsAndCopiesAtEveryLengthKeepTextAndTerminator) {
  for (int a = 0; a <= kPastRoom; ++a)
    for (int b = 0; b <= kPastRoom; ++b) {
      std::string x = sample(a, a), y = sample(b, 200 + b), joined = x + y;
      // Constants are read from C strings, other texts from objects.
      qdStr* fromConstants = qdStrConcat(qdStrConst(x.c_str()), qdStrConst(y.c_str()));
      qdStr* fromObjects = qdStrConcat(strNew(x), strNew(y));
      ASSERT_EQ(fromConstants->view(), joined) << a << " + " << b;
      ASSERT_EQ(std::strlen(fromConstants->c_str()), joined.size()) << a << " + " << b;
      qdStr* copy = qdStrLoad(&fromObjects);
      ASSERT_EQ(textOf(qdStrConcat(copy, qdStrConst("."))), joined + ".") << a << " + " << b;
      ASSERT_EQ(qdStrCompare(fromConstants, fromObjects), 0) << a << " + " << b;
    }
  expectNoLiveStrings();
}

TEST_F(StringRooms, ConstantsAtTheEndOfTheirPageAreReadWhole) {
  // Constants are read in blocks that may run past their terminator: never into the
  // next page, which here cannot be read.
  size_t page = size_t(sysconf(_SC_PAGESIZE));
  auto* pages = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(mprotect(pages + page, page, PROT_NONE), 0);
  for (int n = 0; n <= kPastRoom; ++n)
    for (size_t after : {0, 1, 15, 16, 17, 31, 32}) {
      std::string x = sample(n, n);
      char* at = pages + page - after - size_t(n) - 1;
      std::memcpy(at, x.c_str(), size_t(n) + 1);
      ASSERT_EQ(textOf(qdStrConst(at)), x) << n << " bytes, " << after << " before the page's end";
    }
  munmap(pages, 2 * page);
  expectNoLiveStrings();
}

TEST_F(StringRooms, ComparisonsAtEveryLengthAndDifference) {
  // Equal up to the shorter length, then one byte changed at each place of the common
  // part, up and down (crossing 0x80, where signed and unsigned bytes disagree).
  for (int a = 0; a <= kPastRoom; ++a)
    for (int b = 0; b <= kPastRoom; ++b) {
      std::string x = sample(a, 5), y = sample(b, 5);
      ASSERT_EQ(qdStrCompare(strNew(x), strNew(y)), sign(x.compare(y))) << a << " vs " << b;
      for (int at = 0; at < std::min(a, b); ++at)
        for (int change : {0x7f, 0x81}) {
          std::string z = y;
          z[at] = char(z[at] + change);
          ASSERT_EQ(qdStrCompare(strNew(x), strNew(z)), sign(x.compare(z))) << a << " vs " << b << " at " << at;
        }
    }
  expectNoLiveStrings();
}

TEST_F(StringRooms, TextsCutInPlaceJoinAndCompareByTheirNewLength) {
  // Cutting leaves the old bytes behind the new end; none may show in what follows.
  const std::string room = sample(int(qdStr::kLocalCapacity), 60), heap = sample(kPastRoom, 90);
  const struct {
    size_t from, count;
  } cuts[] = {{0, 0}, {0, 1}, {3, 5}, {0, 8}, {1, 8}, {7, 9}, {0, 16}, {9, 17}, {0, 30}, {30, 1}};
  for (const std::string& full : {room, heap})
    for (auto [from, count] : cuts) {
      std::string expected = full.substr(from, count);
      qdStr* text = strNew(full);
      text = strSet(text, text->view().substr(from, count));
      ASSERT_EQ(text->view(), expected);
      ASSERT_EQ(std::strlen(text->c_str()), expected.size());
      qdStr* copy = qdStrLoad(&text);
      ASSERT_EQ(qdStrCompare(copy, strNew(expected)), 0) << full.size() << ": " << from << ", " << count;
      text = qdStrConcat(text, qdStrConst("!"));
      ASSERT_STREQ(text->c_str(), (expected + "!").c_str()) << full.size() << ": " << from << ", " << count;
      ASSERT_EQ(qdStrCompare(text, strNew(expected + "!")), 0) << full.size() << ": " << from << ", " << count;
    }
  expectNoLiveStrings();
}

TEST_F(StringRooms, RecycledObjectsShowNothingOfTheirLastText) {
  // Fill a whole block with texts that fill the rooms, free them, then build short ones
  // until every free object has been used again.
  std::vector<qdStr*> all;
  for (int i = 0; i < 512; ++i) all.push_back(strNew(sample(int(qdStr::kLocalCapacity), i)));
  for (qdStr* s : all) qdStrRelease(s);
  for (int n = 0; n < 4096; ++n) {
    std::string x = sample(n % 17, n);
    qdStr* joined = qdStrConcat(qdStrConst(x.c_str()), qdStrConst("-"));
    ASSERT_EQ(qdStrCompare(joined, strNew(x + "-")), 0) << n;
  }
  expectNoLiveStrings();
}

TEST_F(StringRooms, NumbersReadAsIntToTextWrites) {
  // Every count of digits, both signs, and the ends of the range.
  for (int value = -100000; value <= 100000; ++value) ASSERT_EQ(textOf(qdStrFromInt(value)), intToText(value));
  for (int value : {1234567, -9999999, 12345678, -99999999, 100000000, -987654321, 1000000000, INT_MAX, INT_MIN})
    EXPECT_EQ(textOf(qdStrFromInt(value)), intToText(value));
  expectNoLiveStrings();
}

}  // namespace
}  // namespace qd
