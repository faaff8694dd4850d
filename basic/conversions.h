// Conversions between numbers and text shared by the whole runtime: the language's
// own rules, which differ from the C library's in several details.
#pragma once

#include <string>
#include <string_view>

namespace qd {

// Decimal digits with a leading "-" for negative values.
std::string intToText(int value);
// Six significant digits, in the fixed or exponential form the language prints.
std::string floatToText(float value);
// Leading white space, an optional sign, then decimal digits; wraps silently; 0 without digits.
int textToInt(std::string_view text);
// The longest decimal-number prefix (no hexadecimal, no infinities), rounded to float; 0 without one.
float textToFloat(std::string_view text);

// A float truncated toward zero as the processor does: out of range or NaN gives the
// smallest integer.
int truncateToInt(float value);

}  // namespace qd
