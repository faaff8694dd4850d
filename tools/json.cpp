// Recursive descent over the text; nesting is limited so a hostile file cannot exhaust
// the stack.
#include "json.h"

#include <cstdlib>

namespace json {
namespace {

// value fails once depth is greater than 200, and the top value is at depth 0. So 201 nested
// brackets parse, but anything placed inside the innermost one fails.
constexpr int kMaxDepth = 200;

// fail throws this, and only parse catches it.
struct Failure {
  std::string why;
};

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  // The text must be exactly one value, with whitespace allowed after it.
  Value document() {
    Value v = value(0);
    space();
    if (pos_ != s_.size()) fail("text after the value");
    return v;
  }

  // Counts the newlines before pos_, so the error names the line where parsing stopped.
  int line() const {
    int n = 1;
    for (size_t i = 0; i < pos_ && i < s_.size(); ++i) n += s_[i] == '\n';
    return n;
  }

 private:
  [[noreturn]] void fail(const std::string& why) { throw Failure{why}; }
  void space() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  // Skips whitespace first, so callers need not skip it before testing for punctuation.
  bool take(char c) {
    space();
    if (pos_ < s_.size() && s_[pos_] == c) return ++pos_, true;
    return false;
  }
  void expect(char c) {
    if (!take(c)) fail(std::string("expected '") + c + "'");
  }
  // Checks nothing after the word. For "trueX", true is matched, then the X fails later as text
  // after the value or as a missing ',' or closing bracket.
  bool word(const char* w) {
    const std::string t(w);
    if (s_.compare(pos_, t.size(), t) != 0) return false;
    pos_ += t.size();
    return true;
  }

  Value value(int depth) {
    if (depth > kMaxDepth) fail("nested too deeply");
    space();
    if (pos_ >= s_.size()) fail("unexpected end");
    Value v;
    const char c = s_[pos_];
    if (c == '{') {
      ++pos_;
      v.kind = Value::Kind::Object;
      if (take('}')) return v;
      do {
        // This skip is needed because string() does not skip whitespace itself.
        space();
        std::string key = string();
        expect(':');
        // If a key appears twice, the later value replaces the earlier one.
        v.members[key] = value(depth + 1);
      } while (take(','));
      // A trailing comma, as in {"a":1,}, fails here, because string() finds '}' where it needs a
      // quote.
      expect('}');
    } else if (c == '[') {
      ++pos_;
      v.kind = Value::Kind::Array;
      if (take(']')) return v;
      do v.items.push_back(value(depth + 1));
      while (take(','));
      expect(']');
    } else if (c == '"') {
      v.kind = Value::Kind::String;
      v.text = string();
    } else if (word("true")) {
      v.kind = Value::Kind::Bool;
      v.boolean = true;
    } else if (word("false")) {
      v.kind = Value::Kind::Bool;
    } else if (word("null")) {
    } else {
      const char* start = s_.c_str() + pos_;
      char* end = nullptr;
      // end == start means that strtod found no number at all.
      v.number = std::strtod(start, &end);
      if (end == start) fail("expected a value");
      v.kind = Value::Kind::Number;
      pos_ += size_t(end - start);
    }
    return v;
  }

  std::string string() {
    if (pos_ >= s_.size() || s_[pos_] != '"') fail("expected a string");
    ++pos_;
    std::string out;
    while (true) {
      if (pos_ >= s_.size()) fail("unterminated string");
      const char c = s_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= s_.size()) fail("unterminated string");
      const char e = s_[pos_++];
      // The two strings run in parallel: the letter at index k means the character at index k. For
      // example, 'n' at index 5 gives '\n'.
      static const std::string plain = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
      if (const size_t k = plain.find(e); k != std::string::npos) {
        out += meant[k];
      } else if (e == 'u' && pos_ + 4 <= s_.size()) {
        const long code = std::strtol(s_.substr(pos_, 4).c_str(), nullptr, 16);
        if (code >= 0x80) fail("only \\u escapes below 0x80 are read");
        out += char(code);
        pos_ += 4;
      } else {
        fail("bad escape");
      }
    }
  }

  // s_ is a reference, so the text must outlive the Parser. In parse, the caller's text does.
  const std::string& s_;
  size_t pos_ = 0;
};

}  // namespace

// On a value that is no object, members is empty, so any key gives nullptr.
const Value* Value::find(const std::string& key) const {
  const auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

// On failure, out keeps its old value and error reads "line N: reason".
bool parse(const std::string& text, Value& out, std::string& error) {
  Parser p(text);
  try {
    out = p.document();
    return true;
  } catch (const Failure& f) {
    error = "line " + std::to_string(p.line()) + ": " + f.why;
    return false;
  }
}

}  // namespace json
