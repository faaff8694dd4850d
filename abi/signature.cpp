// Parser of the signature notation and the link-name rule.
#include "signature.h"

#include <cctype>

namespace qd {
namespace {

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isTypeChar(char c) { return c == '%' || c == '#' || c == '$'; }

// Always returns false, so callers can write `return fail(...), std::nullopt;`. With a null error
// pointer the message is dropped.
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// default := integer | float | '""'
bool parseDefault(std::string_view text, size_t& pos, ValueType type, std::string& out, std::string* error) {
  // A string parameter may only default to the two-character empty literal, stored as an empty
  // string.
  if (type == ValueType::String) {
    if (text.substr(pos, 2) != "\"\"") return fail(error, "string default must be \"\"");
    pos += 2;
    out.clear();
    return true;
  }
  size_t start = pos;
  // Takes an optional minus, then digits with at most one point. "-1.5" passes, while "-" or "."
  // fails because no digit was counted. Text after the number is left for the caller, which
  // expects the next parameter's type character there.
  if (pos < text.size() && text[pos] == '-') ++pos;
  size_t digits = 0;
  bool dot = false;
  while (pos < text.size() && (std::isdigit(static_cast<unsigned char>(text[pos])) || (text[pos] == '.' && !dot))) {
    if (text[pos] == '.') dot = true; else ++digits;
    ++pos;
  }
  if (digits == 0) return fail(error, "bad default value");
  // Any point rejects an integer default, even "2.".
  if (dot && type == ValueType::Int) return fail(error, "integer parameter with a float default");
  out.assign(text.substr(start, pos - start));
  return true;
}

// A result of None yields "", so a command without a result prints its bare name.
const char* typeTag(ValueType t) {
  switch (t) {
    case ValueType::Int: return "%";
    case ValueType::Float: return "#";
    case ValueType::String: return "$";
    default: return "";
  }
}

}  // namespace

std::string programForm(const Signature& s) {
  std::string out = s.name + typeTag(s.result) + "(";
  for (size_t i = 0; i < s.params.size(); ++i) {
    const SignatureParam& p = s.params[i];
    if (i) out += ", ";
    // For params %x and $s="" this gives "Name(x, s$ = \"\")".
    out += p.name + (p.type == ValueType::Int ? "" : typeTag(p.type));
    if (p.defaultValue) out += " = " + (p.type == ValueType::String ? std::string("\"\"") : *p.defaultValue);
  }
  return out + ")";
}

std::optional<Signature> parseSignature(std::string_view text, std::string* error) {
  Signature sig;
  size_t pos = 0;
  // The enumerators equal the type characters, so the character casts directly to its ValueType.
  if (pos < text.size() && isTypeChar(text[pos])) sig.result = static_cast<ValueType>(text[pos++]);
  size_t nameStart = pos;
  while (pos < text.size() && isNameChar(text[pos])) ++pos;
  if (pos == nameStart) return fail(error, "missing name"), std::nullopt;
  sig.name.assign(text.substr(nameStart, pos - nameStart));
  if (sig.isInternal() && sig.result != ValueType::None) return fail(error, "internal symbol with a result type"), std::nullopt;

  bool defaults = false;
  // Parameters have no separator. In "%Max%a%b" each name ends where the next type character
  // begins.
  while (pos < text.size()) {
    if (sig.isInternal()) return fail(error, "internal symbol with parameters"), std::nullopt;
    if (!isTypeChar(text[pos])) return fail(error, "expected a parameter type"), std::nullopt;
    SignatureParam param;
    param.type = static_cast<ValueType>(text[pos++]);
    size_t start = pos;
    while (pos < text.size() && isNameChar(text[pos])) ++pos;
    if (pos == start) return fail(error, "missing parameter name"), std::nullopt;
    param.name.assign(text.substr(start, pos - start));
    if (pos < text.size() && text[pos] == '=') {
      ++pos;
      std::string value;
      if (!parseDefault(text, pos, param.type, value, error)) return std::nullopt;
      param.defaultValue = std::move(value);
      defaults = true;
    } else if (defaults) {
      return fail(error, "parameter without a default after one with a default"), std::nullopt;
    }
    sig.params.push_back(std::move(param));
  }
  return sig;
}

std::string linkNameOf(std::string_view signature) {
  // An internal name is kept whole behind an extra underscore: "_qdStrConcat" gives
  // "__qdStrConcat".
  if (!signature.empty() && signature[0] == '_') return "_" + std::string(signature);
  size_t pos = 0;
  // Skips one leading non-alphanumeric character, the result type in "%MilliSecs".
  if (!signature.empty() && !std::isalnum(static_cast<unsigned char>(signature[0]))) pos = 1;
  std::string name = "_f";
  // Stops at the first non-name character, so parameters are dropped: "%Max%a%b" gives "_fmax".
  for (; pos < signature.size() && isNameChar(signature[pos]); ++pos)
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(signature[pos])));
  return name;
}

}  // namespace qd
