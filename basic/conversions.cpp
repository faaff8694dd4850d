// Number and text conversions.
#include "conversions.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace qd {
namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at text[at...].
size_t digitsAt(std::string_view text, size_t at) {
  size_t n = 0;
  while (at + n < text.size() && isDigit(text[at + n])) ++n;
  return n;
}

// Conversion independent of the process locale: programs always use "." as the decimal point.
double parseDecimal(const std::string& number) {
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(number.c_str(), nullptr, cLocale);
}

}  // namespace

std::string intToText(int value) {
  char buffer[16];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

int textToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;  // unsigned: overflow wraps as the language says
  for (; i < text.size() && isDigit(text[i]); ++i) value = value * 10 + uint32_t(text[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

float textToFloat(std::string_view text) {
  // Cut out the prefix that forms a number: sign, digits, point, digits, exponent.
  size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t whole = digitsAt(text, i);
  i += whole;
  size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    fraction = digitsAt(text, i + 1);
    if (whole + fraction > 0) i += 1 + fraction;
  }
  if (whole + fraction == 0) return 0.0f;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (size_t exponent = digitsAt(text, j)) i = j + exponent;
  }
  return static_cast<float>(parseDecimal(std::string(text.substr(start, i - start))));
}

std::string floatToText(float value) {
  double x = value;
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";

  // Six significant digits, correctly rounded, and the exponent of the first digit.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.5e", std::fabs(x));
  std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, 5);
  int firstExponent = std::atoi(scientific + 8);
  int e = firstExponent + 1;  // position of the decimal point relative to the first digit
  std::string sign = x < 0 ? "-" : "";

  auto trimZeros = [](std::string text, size_t keep) {
    size_t end = text.find_last_not_of('0');
    return text.substr(0, std::max(end + 1, keep));
  };

  if (e <= -3 || e > 8) {
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "%c%03d", firstExponent < 0 ? '-' : '+', std::abs(firstExponent));
    std::string rest = digits.substr(1);
    size_t end = rest.find_last_not_of('0');
    rest = end == std::string::npos ? "" : rest.substr(0, end + 1);
    return sign + digits[0] + "." + rest + "e" + exponent;
  }
  if (e <= 0) return sign + "0." + trimZeros(std::string(size_t(-e), '0') + digits, 1);
  if (e <= 5) return sign + digits.substr(0, size_t(e)) + "." + trimZeros(digits.substr(size_t(e)), 1);
  return sign + digits + std::string(size_t(e - 6), '0') + ".0";
}

int truncateToInt(float value) {
  // The range test is written so that NaN fails it too.
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace qd
