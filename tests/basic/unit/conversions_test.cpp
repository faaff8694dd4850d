// The number and text conversions, with the language's own examples.
#include <cmath>
#include <limits>

#include "basic/conversions.h"
#include "runtime_test_support.h"

namespace qd {
namespace {

struct FloatText {
  float value;
  const char* text;
};

// Values keep six significant digits, so 1234567 becomes 1234570.0, and integral results keep a
// trailing ".0". Fixed form runs from 0.001 up to 12345700.0. 1e-4 and values rounding to 1e8 or
// more use three exponent digits, with "1." when no digit follows the point.
TEST(FloatToText, FollowsTheFixedAndExponentialForms) {
  const FloatText cases[] = {
      {0.0f, "0.0"},          {1.0f, "1.0"},           {0.5f, "0.5"},
      {-2.25f, "-2.25"},      {100.0f, "100.0"},       {1.0f / 3, "0.333333"},
      {0.001f, "0.001"},      {1e-4f, "1.e-004"},      {1234567.0f, "1234570.0"},
      {99999.99f, "100000.0"}, {123456.0f, "123456.0"}, {12345678.0f, "12345700.0"},
      {1e9f, "1.e+009"},      {123456789.0f, "1.23457e+008"}, {1e10f, "1.e+010"},
      {0.01f, "0.01"},        {-0.0625f, "-0.0625"},   {99999999.0f, "1.e+008"},
      {1.5e-5f, "1.5e-005"},  {-3e38f, "-3.e+038"},    {0.00123f, "0.00123"},
      {12.5f, "12.5"},        {-1e12f, "-1.e+012"},
  };
  for (const FloatText& c : cases) EXPECT_EQ(floatToText(c.value), c.text) << c.value;
}

TEST(FloatToText, NamesTheSpecialValues) {
  EXPECT_EQ(floatToText(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(floatToText(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(floatToText(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(IntToText, IsPlainDecimal) {
  EXPECT_EQ(intToText(0), "0");
  EXPECT_EQ(intToText(-17), "-17");
  EXPECT_EQ(intToText(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(intToText(std::numeric_limits<int>::max()), "2147483647");
}

// Digits wrap modulo 2^32, so 2147483648 reads as -2147483648 and 4294967297 (2^32 + 1) as 1. No
// hex or % prefix is read, only one sign is allowed, and reading stops at the first non-digit.
TEST(TextToInt, ReadsSignAndDigitsAfterWhiteSpace) {
  const std::pair<const char*, int> cases[] = {
      {"  -12abc", -12}, {"+7", 7},   {"abc", 0},           {"2147483648", -2147483648},
      {"\t\n\v\f\r 5", 5}, {"", 0},   {"-", 0},             {"0x1F", 0},
      {"%101", 0},       {"--3", 0},  {"4294967297", 1},    {" 12 34", 12},
  };
  for (auto [text, value] : cases) EXPECT_EQ(textToInt(text), value) << '"' << text << '"';
}

// "3e" and "3e+" stop before the incomplete exponent, and "inf", "nan" and hex all give 0. 1e39
// overflows float to infinity.
TEST(TextToFloat, ReadsTheLongestDecimalPrefix) {
  const std::pair<const char*, float> cases[] = {
      {"1.5", 1.5f},     {"  -2.5e2xyz", -250.0f}, {".5", 0.5f},   {"5.", 5.0f},
      {"3e", 3.0f},      {"3e+", 3.0f},            {"abc", 0.0f},  {".", 0.0f},
      {"0x10", 0.0f},    {"inf", 0.0f},            {"nan", 0.0f},  {"+1E-2", 0.01f},
      {"0.1", 0.1f},     {"1e39", std::numeric_limits<float>::infinity()},
  };
  for (auto [text, value] : cases) EXPECT_EQ(textToFloat(text), value) << '"' << text << '"';
}

// Out-of-range values and NaN give INT_MIN, the value x86 truncating conversion returns when the
// result does not fit.
TEST(TruncateToInt, CutsTowardZeroAndSaturatesLikeTheProcessor) {
  EXPECT_EQ(truncateToInt(-2.7f), -2);
  EXPECT_EQ(truncateToInt(2.7f), 2);
  EXPECT_EQ(truncateToInt(3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(truncateToInt(std::nanf("")), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace qd
