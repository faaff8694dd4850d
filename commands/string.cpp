// The string module's commands. Each consumes its string arguments: the result is
// usually the first argument's own object, changed in place. The count and position
// checks are made in every mode, not only in debug mode.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/registry.h"

namespace qd::commands::string {
namespace {

// Raised, for example, by Left, Right, LSet and RSet when given a negative count or size.
constexpr const char* kMustBePositive = "parameter must be positive";
// Raised by Instr and Mid, whose positions are 1-based.
constexpr const char* kMustBeAboveZero = "parameter must be greater than 0";

// Releases the arguments first, so that a refused call leaves nothing behind.
void check(bool ok, const char* message, qdStr* a, qdStr* b = nullptr, qdStr* c = nullptr) {
  // A passing check releases nothing, and the caller goes on to use its arguments.
  if (ok) return;
  strRelease(a);
  strRelease(b);
  strRelease(c);
  // Raised only after every argument has been released.
  raiseRuntimeError(message);
}

// The returned text is a copy, so the object can be overwritten by strSet while the copy is in
// use.
std::string textOf(const qdStr* str) { return std::string(strView(str)); }

qdStr* String(qdStr* str, int repeat) {
  std::string piece = textOf(str), text;
  // A repeat of zero or less gives the empty string; "ab" with 3 gives "ababab", and the exact
  // size is reserved first.
  if (repeat > 0) {
    text.reserve(piece.size() * size_t(repeat));
    for (int i = 0; i < repeat; ++i) text += piece;
  }
  return strSet(str, text);
}

qdStr* Left(qdStr* str, int count) {
  check(count >= 0, kMustBePositive, str);
  // substr clamps a count past the end: "hello" with 2 gives "he", and with 10 gives "hello".
  return strSet(str, strView(str).substr(0, size_t(count)));
}

qdStr* Right(qdStr* str, int count) {
  check(count >= 0, kMustBePositive, str);
  std::string_view text = strView(str);
  // The count is clamped to the length: "hello" with 3 starts at 5 - 3 = 2 and gives "llo".
  return strSet(str, text.substr(text.size() - std::min(text.size(), size_t(count))));
}

qdStr* Replace(qdStr* str, qdStr* from, qdStr* to) {
  // The search and replacement strings are consumed first; only the first argument's object
  // carries the result.
  std::string find = strTake(from), with = strTake(to);
  // An empty search text matches nowhere: the text comes back unchanged.
  if (find.empty()) return strSet(str, strView(str));
  // One left-to-right scan of the original text: inserted text is never searched again.
  std::string_view text = strView(str);
  std::string result;
  size_t done = 0;
  // Each search resumes after the previous match, so matches never overlap: "aaa" with "aa"
  // matches only at 0, and "aaa" with "a" → "aa" gives "aaaaaa".
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, done)) {
    result.append(text.substr(done, at - done)).append(with);
    done = at + find.size();
  }
  result.append(text.substr(done));
  return strSet(str, result);
}

int Instr(qdStr* str, qdStr* find, int from) {
  // When the position check fails, both strings are released before the error is raised.
  check(from > 0, kMustBeAboveZero, str, find);
  std::string text = strTake(str), pattern = strTake(find);
  size_t start = size_t(from) - 1;
  // An empty pattern is found at the start position itself if that is at most one past the end:
  // "abc" from 4 gives 4, and from 5 gives 0.
  if (pattern.empty()) return start <= text.size() ? from : 0;
  size_t at = text.find(pattern, start);
  // The 0-based find result becomes 1-based: "hello", "l" gives 3, and 0 means not found.
  return at == std::string::npos ? 0 : int(at) + 1;
}

qdStr* Mid(qdStr* str, int start, int count) {
  check(start > 0, kMustBeAboveZero, str);
  std::string_view text = strView(str);
  // A start past the end is clamped, so the result is empty; "hello", 2, 3 gives "ell".
  size_t first = std::min(size_t(start) - 1, text.size());
  // A negative count, which is also the default, takes the rest of the text.
  return strSet(str, text.substr(first, count < 0 ? std::string::npos : size_t(count)));
}

// Only the letters of the basic alphabet change case, whatever the process locale is.
template <char From, char To>
qdStr* mapLetters(qdStr* str) {
  std::string text = textOf(str);
  for (char& c : text)
    if (c >= From && c <= From + 25) c = char(c - From + To);
  return strSet(str, text);
}

qdStr* Upper(qdStr* str) { return mapLetters<'a', 'A'>(str); }
qdStr* Lower(qdStr* str) { return mapLetters<'A', 'a'>(str); }

qdStr* Trim(qdStr* str) {
  // Only the bytes 33 to 126 count as visible; spaces, tabs, control bytes and bytes from 127 up
  // are trimmed from both ends.
  auto visible = [](char c) { return static_cast<unsigned char>(c) >= 33 && static_cast<unsigned char>(c) <= 126; };
  std::string_view text = strView(str);
  size_t end = text.size();
  while (end > 0 && !visible(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && !visible(text[begin])) ++begin;
  return strSet(str, text.substr(begin, end - begin));
}

qdStr* LSet(qdStr* str, int size) {
  check(size >= 0, kMustBePositive, str);
  std::string text = textOf(str);
  // Pads on the right with spaces or cuts from the right: "abc", 5 gives "abc  ", and "abcdef", 3
  // gives "abc".
  text.resize(size_t(size), ' ');
  return strSet(str, text);
}

qdStr* RSet(qdStr* str, int size) {
  check(size >= 0, kMustBePositive, str);
  std::string text = textOf(str);
  // Pads on the left or drops from the left: "abc", 5 gives "  abc", and "abcdef", 3 gives "def".
  if (size_t(size) > text.size()) text.insert(0, size_t(size) - text.size(), ' ');
  else text.erase(0, text.size() - size_t(size));
  return strSet(str, text);
}

// Only the low 8 bits are kept: 321 & 255 = 65 gives "A".
qdStr* Chr(int ascii) { return strNew(std::string(1, static_cast<char>(ascii & 0xFF))); }

int Asc(qdStr* str) {
  std::string text = strTake(str);
  // The empty string gives -1; any other text gives its first byte as 0 to 255.
  return text.empty() ? -1 : static_cast<unsigned char>(text[0]);
}

int Len(qdStr* str) {
  // The length is read before the string is released.
  int length = int(strView(str).size());
  strRelease(str);
  return length;
}

qdStr* Hex(int value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  uint32_t bits = static_cast<uint32_t>(value);
  // Always 8 digits, with the low nibble written last-first; negatives appear in two's complement:
  // 255 gives "000000FF", and -1 gives "FFFFFFFF".
  for (int i = 7; i >= 0; --i, bits >>= 4) text[size_t(i)] = kDigits[bits & 15];
  return strNew(text);
}

qdStr* Bin(int value) {
  std::string text(32, '0');
  uint32_t bits = static_cast<uint32_t>(value);
  // Always 32 digits: 5 gives 29 zeros followed by "101".
  for (int i = 31; i >= 0; --i, bits >>= 1) text[size_t(i)] = char('0' + (bits & 1));
  return strNew(text);
}

std::tm localNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct instead of a shared one.
  localtime_r(&now, &local);
  return local;
}

// Month names are English whatever the process locale is.
qdStr* CurrentDate() {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm t = localNow();
  char text[32];
  // tm_mon counts from 0, so it indexes kMonths directly, and tm_year counts from 1900.
  std::snprintf(text, sizeof text, "%02d %s %04d", t.tm_mday, kMonths[t.tm_mon], t.tm_year + 1900);
  return strNew(text);
}

qdStr* CurrentTime() {
  std::tm t = localNow();
  char text[16];
  // Each field is zero-padded to two digits: 9, 5, 3 gives "09:05:03".
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return strNew(text);
}

// The defaults here (from=1 for Instr, count=-1 for Mid) are the values those functions treat as
// "start at the beginning" and "to the end".
const SymbolEntry kStringSymbols[] = {
    {"$String$string%repeat", QD_COMMAND(String)},
    {"$Left$string%count", QD_COMMAND(Left)},
    {"$Right$string%count", QD_COMMAND(Right)},
    {"$Replace$string$from$to", QD_COMMAND(Replace)},
    {"%Instr$string$find%from=1", QD_COMMAND(Instr)},
    {"$Mid$string%start%count=-1", QD_COMMAND(Mid)},
    {"$Upper$string", QD_COMMAND(Upper)},
    {"$Lower$string", QD_COMMAND(Lower)},
    {"$Trim$string", QD_COMMAND(Trim)},
    {"$LSet$string%size", QD_COMMAND(LSet)},
    {"$RSet$string%size", QD_COMMAND(RSet)},
    {"$Chr%ascii", QD_COMMAND(Chr)},
    {"%Asc$string", QD_COMMAND(Asc)},
    {"%Len$string", QD_COMMAND(Len)},
    {"$Hex%value", QD_COMMAND(Hex)},
    {"$Bin%value", QD_COMMAND(Bin)},
    {"$CurrentDate", QD_COMMAND(CurrentDate)},
    {"$CurrentTime", QD_COMMAND(CurrentTime)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kStringSymbols); }
// The module keeps no state, so creating and destroying it does nothing.
bool create() { return true; }
void destroy() {}

}  // namespace qd::commands::string
