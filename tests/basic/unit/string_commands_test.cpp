// The string commands, called through the addresses their module registers, as
// compiled code calls them.
#include <cctype>
#include <tuple>

#include "runtime_test_support.h"

namespace qd {
namespace {

using test::linkedSymbol;
using test::runtimeErrorOf;
using test::textOf;

using StrInt = qdStr*(qdStr*, int);
using StrIntInt = qdStr*(qdStr*, int, int);
using Str3 = qdStr*(qdStr*, qdStr*, qdStr*);
using Str1 = qdStr*(qdStr*);
using IntStr = int(qdStr*);
using StrFromInt = qdStr*(int);

// Looks up a (string, int) -> string command by its signature. Each call relinks the module to
// build a fresh table.
StrInt* command(const char* signature) { return linkedSymbol<StrInt>(commands::string::link, signature); }

class StringCommands : public test::RuntimeTest {};

// A count past the text's length clamps: Left of "hi" with 5 gives "hi". String with a repeat of
// -2 gives "" rather than an error, unlike the negative counts of Left, Right, LSet and RSet
// refused further below.
TEST_F(StringCommands, TakeCountsAndPositions) {
  struct Case {
    const char* signature;
    const char* text;
    int count;
    const char* result;
  };
  // LSet pads with spaces on the right and RSet on the left. When the size is shorter than the
  // text, LSet keeps the first bytes ("abcdef", 2 gives "ab") and RSet keeps the last ("ef").
  const Case cases[] = {
      {"$Left$string%count", "hello", 2, "he"},     {"$Left$string%count", "hi", 5, "hi"},
      {"$Left$string%count", "hi", 0, ""},          {"$Right$string%count", "hello", 3, "llo"},
      {"$Right$string%count", "hi", 9, "hi"},       {"$LSet$string%size", "abc", 5, "abc  "},
      {"$LSet$string%size", "abcdef", 2, "ab"},     {"$RSet$string%size", "abcdef", 2, "ef"},
      {"$RSet$string%size", "ab", 4, "  ab"},       {"$String$string%repeat", "ab", 3, "ababab"},
      {"$String$string%repeat", "ab", 0, ""},       {"$String$string%repeat", "ab", -2, ""},
  };
  // The test never releases the argument made by strNew, and textOf releases each result. The
  // live-count check below therefore holds only if every command consumes its argument or returns
  // it as its result.
  for (const Case& c : cases) EXPECT_EQ(textOf(command(c.signature)(strNew(c.text), c.count)), c.result) << c.signature << " " << c.text;
  expectNoLiveStrings();
}

TEST_F(StringCommands, MidCountsFromOneAndClampsPastTheEnd) {
  auto mid = linkedSymbol<StrIntInt>(commands::string::link, "$Mid$string%start%count=-1");
  // Start counts from 1: (2, 3) on "hello" gives "ell", and a count of -1 takes the rest, so (1,
  // -1) gives the whole text. A start of 6, one past the five bytes, gives "", as does 10. (4, 9)
  // clamps to "lo", and a count of 0 gives "".
  const std::tuple<int, int, const char*> cases[] = {{2, 3, "ell"}, {10, -1, ""}, {6, 2, ""}, {1, -1, "hello"},
                                                     {4, 9, "lo"},  {2, 0, ""}};
  for (auto [start, count, result] : cases) EXPECT_EQ(textOf(mid(strNew("hello"), start, count)), result) << start;
  expectNoLiveStrings();
}

TEST_F(StringCommands, InstrFindsFromAPosition) {
  auto instr = linkedSymbol<int(qdStr*, qdStr*, int)>(commands::string::link, "%Instr$string$find%from=1");
  // The result is a 1-based position, or 0 when nothing is found. "abcabc" searched for "c" from 4
  // gives 6. An empty search text matches at the start position while that position is at most
  // length + 1: "abc" from 4 gives 4, but from 5 gives 0.
  const std::tuple<const char*, const char*, int, int> cases[] = {
      {"abcabc", "c", 4, 6}, {"abcabc", "x", 1, 0}, {"abcabc", "abc", 1, 1}, {"abcabc", "abc", 2, 4},
      {"abc", "", 4, 4},     {"abc", "", 5, 0},     {"abc", "c", 9, 0},      {"", "a", 1, 0},
  };
  for (auto [text, find, from, result] : cases) EXPECT_EQ(instr(strNew(text), strNew(find), from), result) << text << " " << find;
  expectNoLiveStrings();
}

TEST_F(StringCommands, ReplaceNeverSearchesInsertedText) {
  auto replace = linkedSymbol<Str3>(commands::string::link, "$Replace$string$from$to");
  // The scan moves past each inserted piece, so "aaa" with "a" replaced by "aa" gives six a's and
  // stops. Matches do not overlap, so "aaaa" with "aa" replaced by "a" gives "aa". An empty search
  // text leaves the text unchanged.
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      {"aaa", "a", "aa", "aaaaaa"}, {"hello world", "o", "0", "hell0 w0rld"}, {"abab", "ab", "", ""},
      {"abc", "x", "y", "abc"},     {"aaaa", "aa", "a", "aa"},                {"abc", "", "x", "abc"},
  };
  for (auto [text, from, to, result] : cases) EXPECT_EQ(textOf(replace(strNew(text), strNew(from), strNew(to))), result) << text;
  expectNoLiveStrings();
}

TEST_F(StringCommands, CaseAndTrimTouchOnlyTheirBytes) {
  auto upper = linkedSymbol<Str1>(commands::string::link, "$Upper$string");
  auto lower = linkedSymbol<Str1>(commands::string::link, "$Lower$string");
  auto trim = linkedSymbol<Str1>(commands::string::link, "$Trim$string");
  // Only ASCII letters change case. The byte above 0x7F and the characters '@' and '[', which sit
  // next to 'A' and 'Z', come back as they went in.
  EXPECT_EQ(textOf(upper(strNew("abz AZ 09 \xe9"))), "ABZ AZ 09 \xe9");
  EXPECT_EQ(textOf(lower(strNew("ABZ az @[ \xc9"))), "abz az @[ \xc9");
  // Tab, space, CR and LF are removed from both ends, while the inner space stays.
  EXPECT_EQ(textOf(trim(strNew("\t a b \r\n"))), "a b");
  // The bytes 0x80, 0xFF and 0x7F at the ends are trimmed like whitespace, while '!' and '~' are
  // kept.
  EXPECT_EQ(textOf(trim(strNew("\x80\xff!~\x7f"))), "!~");
  EXPECT_EQ(textOf(trim(strNew(" \t "))), "");
  expectNoLiveStrings();
}

TEST_F(StringCommands, CharactersAndNumberForms) {
  auto chr = linkedSymbol<StrFromInt>(commands::string::link, "$Chr%ascii");
  auto asc = linkedSymbol<IntStr>(commands::string::link, "%Asc$string");
  auto len = linkedSymbol<IntStr>(commands::string::link, "%Len$string");
  auto hex = linkedSymbol<StrFromInt>(commands::string::link, "$Hex%value");
  auto bin = linkedSymbol<StrFromInt>(commands::string::link, "$Bin%value");
  EXPECT_EQ(textOf(chr(0)), std::string(1, '\0'));
  // Only the low byte is used, so 0x141 gives "A" (0x41). Chr(0) gives a one-byte text holding
  // NUL, not an empty one.
  EXPECT_EQ(textOf(chr(0x141)), "A");
  // The first byte is read unsigned, so 0xC8 gives 200 rather than -56. An empty text gives -1.
  EXPECT_EQ(asc(strNew("\xc8x")), 200);
  EXPECT_EQ(asc(strNew("")), -1);
  // The length counts bytes past an embedded NUL.
  EXPECT_EQ(len(strNew(std::string("a\0b", 3))), 3);
  // Hex always writes eight uppercase digits, padded with zeros. -1 shows its two's complement
  // bits as FFFFFFFF.
  EXPECT_EQ(textOf(hex(255)), "000000FF");
  EXPECT_EQ(textOf(hex(-1)), "FFFFFFFF");
  EXPECT_EQ(textOf(hex(0x7ABCDEF0)), "7ABCDEF0");
  // Bin writes all 32 bits: 5 gives 29 zeros followed by 101, and INT_MIN gives a 1 followed by 31
  // zeros.
  EXPECT_EQ(textOf(bin(5)), std::string(29, '0') + "101");
  EXPECT_EQ(textOf(bin(-2147483647 - 1)), "1" + std::string(31, '0'));
  expectNoLiveStrings();
}

// True when text has the shape of pattern, where '9' stands for any digit.
bool hasShape(const std::string& text, const std::string& pattern) {
  // A length mismatch fails at once, so a missing or extra character is never passed over.
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
  return true;
}

// These values follow the clock, so only their shape is checked: two digits, a three-letter month
// and four digits for the date, and HH:MM:SS in digits for the time.
TEST_F(StringCommands, DateAndTimeHaveTheirFixedShapes) {
  std::string date = textOf(linkedSymbol<qdStr*()>(commands::string::link, "$CurrentDate")());
  std::string time = textOf(linkedSymbol<qdStr*()>(commands::string::link, "$CurrentTime")());
  const std::string months = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec";
  // The month letters are copied from the date itself into the pattern, so this checks only the
  // digits and spaces. ASSERT stops the test here, so the month check below runs only on a date of
  // the right shape.
  ASSERT_TRUE(hasShape(date, "99 " + date.substr(3, 3) + " 9999")) << date;
  EXPECT_NE(months.find(date.substr(3, 3)), std::string::npos) << date;
  EXPECT_TRUE(hasShape(time, "99:99:99")) << time;
}

// Each bad count raises the same runtime error in release and debug mode alike, and the string
// made for a call that throws must still be freed.
TEST_F(StringCommands, RefuseBadCountsInEveryModeWithoutLeaking) {
  auto mid = linkedSymbol<StrIntInt>(commands::string::link, "$Mid$string%start%count=-1");
  auto instr = linkedSymbol<int(qdStr*, qdStr*, int)>(commands::string::link, "%Instr$string$find%from=1");
  struct Case {
    const char* signature;
    int count;
    const char* message;
  };
  const Case cases[] = {
      {"$Left$string%count", -1, "parameter must be positive"},
      {"$Right$string%count", -5, "parameter must be positive"},
      {"$LSet$string%size", -1, "parameter must be positive"},
      {"$RSet$string%size", -2147483647 - 1, "parameter must be positive"},
  };
  for (bool debug : {false, true}) {
    // debugMode is the global defined in run_step.cpp. It is set back to false after the loop so
    // that later tests run in release mode.
    debugMode = debug;
    for (const Case& c : cases)
      EXPECT_EQ(runtimeErrorOf([&] { command(c.signature)(strNew("abc"), c.count); }), c.message) << c.signature;
    // Mid and Instr count positions from 1, so a start of 0 or a negative one is refused with a
    // different message.
    EXPECT_EQ(runtimeErrorOf([&] { mid(strNew("abc"), 0, 1); }), "parameter must be greater than 0");
    EXPECT_EQ(runtimeErrorOf([&] { instr(strNew("abc"), strNew("a"), -3); }), "parameter must be greater than 0");
  }
  debugMode = false;
  expectNoLiveStrings();
}

}  // namespace
}  // namespace qd
