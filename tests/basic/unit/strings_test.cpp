// The string internals: ownership, comparison, joining, conversion, and the pool.
#include <cstring>
#include <set>
#include <tuple>

#include "runtime_test_support.h"

namespace qd {
namespace {

using test::textOf;

class Strings : public test::RuntimeTest {};

TEST_F(Strings, CompareOrdersUnsignedBytesThenLengths) {
  // Bytes compare as unsigned, so 0xC8 sorts after 'A'. When one text is a prefix of the other,
  // the shorter sorts first. Embedded NULs are compared as ordinary bytes.
  const std::tuple<std::string, std::string, int> cases[] = {
      {"abc", "abd", -1}, {"ab", "abc", -1},        {"abc", "ab", 1},      {"", "", 0},
      {"\xc8", "A", 1},   {"A", "\xc8", -1},        {"abc", "abc", 0},     {"b", "abc", 1},
      {"", "a", -1},      {std::string("a\0b", 3), std::string("a\0c", 3), -1},
  };
  for (auto& [a, b, result] : cases) EXPECT_EQ(qdStrCompare(strNew(a), strNew(b)), result) << a << " vs " << b;
  // A null string compares equal to the empty string.
  EXPECT_EQ(qdStrCompare(nullptr, strNew("")), 0);
  expectNoLiveStrings();
}

TEST_F(Strings, VariablesOwnTheirObjects) {
  qdStr* variable = nullptr;
  // Loading a null variable gives an empty string object, not null.
  qdStr* loaded = qdStrLoad(&variable);
  EXPECT_EQ(textOf(loaded), "");
  qdStrStore(&variable, qdStrConst("first"));
  qdStr* copy = qdStrLoad(&variable);
  // A load returns a separate copy, so two objects are live: the variable's and the copy.
  EXPECT_NE(copy, variable);
  EXPECT_EQ(basicCounters.liveStrings, 2);
  // Concat returns its first argument with the second consumed, and the store releases the old
  // "first", so one object is left.
  qdStrStore(&variable, qdStrConcat(copy, qdStrConst(" second")));
  EXPECT_EQ(variable->view(), "first second");
  EXPECT_EQ(basicCounters.liveStrings, 1);
  // Storing null frees the object the variable held, and releasing null does nothing.
  qdStrStore(&variable, nullptr);
  qdStrRelease(nullptr);
  expectNoLiveStrings();
}

TEST_F(Strings, ConcatJoinsIntoItsFirstArgument) {
  qdStr* a = qdStrConst("ab");
  EXPECT_EQ(qdStrConcat(a, qdStrConst("cd")), a);
  EXPECT_EQ(textOf(qdStrConcat(a, qdStrConst(""))), "abcd");
  expectNoLiveStrings();
}

TEST_F(Strings, LongTextsGrowAndStayTerminated) {
  // Past the object's own room the text moves to the heap; every step keeps its NUL.
  qdStr* text = qdStrConst("");
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    // The numbers 0 through 199 add 10 + 180 + 300 = 490 bytes, well past the object's own room.
    text = qdStrConcat(text, qdStrFromInt(i));
    expected += std::to_string(i);
    ASSERT_EQ(text->view(), expected);
    ASSERT_EQ(std::strlen(text->c_str()), expected.size());
  }
  qdStr* copy = qdStrLoad(&text);
  EXPECT_EQ(qdStrCompare(copy, strSet(nullptr, expected)), 0);
  // The same object is set to a short text, then grown back to the long one.
  EXPECT_EQ(strSet(text, "short")->view(), "short");
  EXPECT_EQ(strSet(text, expected)->view(), expected);
  // The new value is a view into the text's own bytes, and the result must still equal that
  // substring.
  EXPECT_EQ(strSet(text, text->view().substr(100, 5))->view(), expected.substr(100, 5));
  EXPECT_STREQ(text->c_str(), expected.substr(100, 5).c_str());
  qdStrRelease(text);
  expectNoLiveStrings();
}

TEST_F(Strings, NumberConversionsConsumeTheirArguments) {
  // Leading spaces are skipped and reading stops at the first non-digit, so " -12abc" gives -12.
  EXPECT_EQ(qdStrToInt(qdStrConst(" -12abc")), -12);
  EXPECT_EQ(qdStrToFloat(qdStrConst("2.5e1")), 25.0f);
  EXPECT_EQ(textOf(qdStrFromInt(-2147483647 - 1)), "-2147483648");
  EXPECT_EQ(textOf(qdStrFromFloat(0.1f)), "0.1");
  expectNoLiveStrings();
}

// 512 objects fill the first block and leave its free list empty. Releasing 7 and then 3 means the
// first freed is the first reused. The 513th allocation then comes from a new block.
TEST_F(Strings, PoolRecyclesObjectsFirstInFirstOut) {
  // Fill the first block, so that releases go to the back of an empty free list.
  std::vector<qdStr*> all;
  for (int i = 0; i < 512; ++i) all.push_back(strNew("x"));
  std::set<qdStr*> block(all.begin(), all.end());
  strRelease(all[7]);
  strRelease(all[3]);
  EXPECT_EQ(strNew("again"), all[7]);
  EXPECT_EQ(strNew("again"), all[3]);
  qdStr* fromNewBlock = strNew("new");
  EXPECT_FALSE(block.count(fromNewBlock));
  // 512 made, 2 released, 2 reused and 1 new gives 513.
  EXPECT_EQ(basicCounters.liveStrings, 513);
  // This frees every object, including the ones the test itself never released.
  stringsReleaseAll();
  expectNoLiveStrings();
}

}  // namespace
}  // namespace qd
