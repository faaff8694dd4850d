// Lexer of Quendel Basic: names, keywords, numbers ($hex, %binary, decimal, float),
// strings without escapes, ';' comments to the end of the line.
#include "lexer.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace qbc {
namespace {

// Turns a source file's text into tokens one line at a time. LexerState reads the text that
// Diagnostics holds for the file; each nextLine() call runs step() per character, which skips
// blanks and ';' comments and hands off to name, number, string, radix or punctuation, each
// pushing a token, until the line's Newline is out. At the end of the text it adds a closing
// Newline and End. Errors go to Diagnostics and lexing goes on. LineLexer lets a caller pull one
// line at a time, and lex() pulls every line.
struct Keyword {
  std::string_view name;  // lower case
  Tok kind;
};

// Spelled lower case; name() lowers a name before lookup, so keywords match in any case.
// describe() scans this table to spell a keyword token.
const Keyword kKeywords[] = {
    {"if", Tok::KwIf}, {"then", Tok::KwThen}, {"else", Tok::KwElse}, {"elseif", Tok::KwElseIf},
    {"endif", Tok::KwEndIf}, {"select", Tok::KwSelect}, {"case", Tok::KwCase}, {"default", Tok::KwDefault},
    {"end", Tok::KwEnd}, {"for", Tok::KwFor}, {"to", Tok::KwTo}, {"step", Tok::KwStep}, {"next", Tok::KwNext},
    {"each", Tok::KwEach}, {"while", Tok::KwWhile}, {"wend", Tok::KwWend}, {"repeat", Tok::KwRepeat},
    {"until", Tok::KwUntil}, {"forever", Tok::KwForever}, {"exit", Tok::KwExit}, {"goto", Tok::KwGoto},
    {"gosub", Tok::KwGosub}, {"return", Tok::KwReturn}, {"data", Tok::KwData}, {"read", Tok::KwRead},
    {"restore", Tok::KwRestore}, {"function", Tok::KwFunction}, {"type", Tok::KwType}, {"field", Tok::KwField},
    {"global", Tok::KwGlobal}, {"local", Tok::KwLocal}, {"const", Tok::KwConst}, {"dim", Tok::KwDim},
    {"new", Tok::KwNew}, {"delete", Tok::KwDelete}, {"first", Tok::KwFirst}, {"last", Tok::KwLast},
    {"after", Tok::KwAfter}, {"before", Tok::KwBefore}, {"insert", Tok::KwInsert}, {"null", Tok::KwNull},
    {"handle", Tok::KwHandle}, {"object", Tok::KwObject}, {"include", Tok::KwInclude}, {"mod", Tok::KwMod},
    {"shl", Tok::KwShl}, {"shr", Tok::KwShr}, {"sar", Tok::KwSar}, {"and", Tok::KwAnd}, {"or", Tok::KwOr},
    {"xor", Tok::KwXor}, {"not", Tok::KwNot}, {"true", Tok::KwTrue}, {"false", Tok::KwFalse}, {"pi", Tok::KwPi},
};

// The lower buffer in name() is sized by this, and longer names skip the lookup, so a new keyword
// longer than it would never be recognized unless this grows.
constexpr size_t kLongestKeyword = 8;  // "function"

// The keyword spelled by `lower` (lower case), or Tok::Name.
Tok keywordOf(std::string_view lower) {
  // By first letter, so that a name is held against a few keywords only.
  static const std::array<std::vector<Keyword>, 26> kByLetter = [] {
    std::array<std::vector<Keyword>, 26> table;
    // Built once, on the first call; indexing by the first letter minus 'a' needs every keyword to
    // begin with a lower-case letter.
    for (const Keyword& k : kKeywords) table[static_cast<size_t>(k.name[0] - 'a')].push_back(k);
    return table;
  }();
  // A name may start with '_', which has no bucket.
  if (lower[0] < 'a' || lower[0] > 'z') return Tok::Name;
  for (const Keyword& k : kByLetter[static_cast<size_t>(lower[0] - 'a')])
    if (lower == k.name) return k.kind;
  return Tok::Name;
}

// ASCII classes, as the library's are in the "C" locale (nothing here changes it), without
// a library call per character.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) { return isLetter(c) || c == '_'; }
bool isNameChar(char c) { return isLetter(c) || isDigit(c) || c == '_'; }
bool isHexDigit(char c) { return isDigit(c) || ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')); }
// Called only on digits and hex letters; a letter is lowered first, so 'F' and 'f' both give 15.
int hexValue(char c) { return isDigit(c) ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10); }

}  // namespace

// The lexer proper; LineLexer and lex() drive it.
class LexerState {
 public:
  // src_ refers to diags.file(file).text, so that text must stay alive and unchanged while lexing.
  LexerState(int32_t file, Diagnostics& diags) : file_(file), diags_(diags), src_(diags.file(file).text) {}

  // Appends the tokens of the next line to `out`, up to its Newline; at the end of the
  // file a last Newline (unless the text ended with one) and End.
  void nextLine(std::vector<Token>& out) {
    out_ = &out;
    size_t before = out.size();
    while (pos_ < src_.size()) {
      step();
      // Stops right after this line's Newline, leaving pos_ at the start of the next line for the
      // following call.
      if (out.size() > before && out.back().kind == Tok::Newline) return;
    }
    // On an empty text, or one ending without a line break, a Newline is still pushed before End,
    // so every line ends with Newline. Since End clears lastWasNewline_, a further call would push
    // Newline and End again, so callers stop at End, as lex() does.
    if (!lastWasNewline_) push(Tok::Newline, here());
    push(Tok::End, here());
  }

 private:
  // Columns are 1-based byte offsets from the line start; a tab counts as one column.
  SourcePos here() const { return {file_, line_, static_cast<int32_t>(pos_ - lineStart_ + 1)}; }

  Token& push(Tok kind, SourcePos at) {
    lastWasNewline_ = kind == Tok::Newline;
    Token& t = out_->emplace_back();
    t.kind = kind;
    t.pos = at;
    return t;
  }

  void step() {
    char c = src_[pos_];
    SourcePos at = here();
    if (c == '\n') {
      push(Tok::Newline, at);
      ++pos_;
      ++line_;
      lineStart_ = pos_;
      return;
    }
    if (c == ' ' || c == '\t' || c == '\r') { ++pos_; return; }
    // The comment is skipped up to, but not including, the '\n', so its line still gets its
    // Newline.
    if (c == ';') {
      while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
      return;
    }
    if (isNameStart(c)) return name(at);
    // A '.' starts a number only when a digit follows, as in ".5"; otherwise it is a Dot.
    if (isDigit(c) || (c == '.' && pos_ + 1 < src_.size() && isDigit(src_[pos_ + 1]))) return number(at);
    if (c == '"') return string(at);
    // A '$' or '%' not followed by a digit of its base falls through to punctuation(), which
    // reports it as unexpected; a tag right after a name never gets here, since name() consumes
    // it.
    if (c == '$' && pos_ + 1 < src_.size() && isHexDigit(src_[pos_ + 1])) return radix(at, 16);
    if (c == '%' && pos_ + 1 < src_.size() && (src_[pos_ + 1] == '0' || src_[pos_ + 1] == '1')) return radix(at, 2);
    punctuation(at);
  }

  void name(SourcePos at) {
    size_t start = pos_;
    while (pos_ < src_.size() && isNameChar(src_[pos_])) ++pos_;
    std::string_view text = std::string_view(src_).substr(start, pos_ - start);
    Tok kind = Tok::Name;
    // A name longer than the longest keyword cannot be one, which also keeps it within the lower
    // buffer.
    if (text.size() <= kLongestKeyword) {
      char lower[kLongestKeyword];
      for (size_t i = 0; i < text.size(); ++i) lower[i] = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + ('a' - 'A')) : text[i];
      kind = keywordOf(std::string_view(lower, text.size()));
    }
    // A type tag counts only right after the name, with no space between.
    bool tagged = pos_ < src_.size() && (src_[pos_] == '%' || src_[pos_] == '#' || src_[pos_] == '$');
    // A keyword with a type tag can only be meant as a name: said once, then read as one
    // so that the rest of the line parses as meant.
    if (kind != Tok::Name && tagged) {
      diags_.error(at, "'" + std::string(text) + "' is a keyword and cannot be a name");
      kind = Tok::Name;
    }
    Token& t = push(kind, at);
    t.text = text;
    // Keywords carry no tag; for a name the tag character is consumed into the token, so "count%"
    // is the Name count with tag '%'.
    if (kind != Tok::Name) return;
    if (tagged) t.tag = src_[pos_++];
  }

  // "3." and ".5" are floats as well as "1.5"; an exponent also makes a float, so "1e3" is a
  // FloatLit.
  void number(SourcePos at) {
    size_t start = pos_;
    bool isFloat = false;
    while (pos_ < src_.size() && isDigit(src_[pos_])) ++pos_;
    if (pos_ < src_.size() && src_[pos_] == '.') {
      isFloat = true;
      ++pos_;
      while (pos_ < src_.size() && isDigit(src_[pos_])) ++pos_;
    }
    if (pos_ < src_.size() && (src_[pos_] == 'e' || src_[pos_] == 'E')) {
      size_t save = pos_++;
      if (pos_ < src_.size() && (src_[pos_] == '+' || src_[pos_] == '-')) ++pos_;
      if (pos_ < src_.size() && isDigit(src_[pos_])) {
        isFloat = true;
        while (pos_ < src_.size() && isDigit(src_[pos_])) ++pos_;
      } else {
        pos_ = save;  // "2e" is the number 2 followed by the name e
      }
    }
    std::string text = src_.substr(start, pos_ - start);
    if (isFloat) {
      push(Tok::FloatLit, at).floatValue = std::strtof(text.c_str(), nullptr);
      return;
    }
    // The value is built in 64 bits and clamped at 0xFFFFFFFF, so later digits cannot overflow it:
    // "4294967296" is reported once and the token still carries 4294967295, so parsing goes on.
    // Anything up to 4294967295 is accepted.
    uint64_t value = 0;
    bool tooLarge = false;
    for (char ch : text) {
      value = value * 10 + static_cast<uint64_t>(ch - '0');
      if (value > 0xFFFFFFFFull) tooLarge = true, value = 0xFFFFFFFFull;
    }
    if (tooLarge) diags_.error(at, "integer constant '" + text + "' does not fit in 32 bits");
    push(Tok::IntLit, at).intValue = static_cast<int64_t>(value);
  }

  // $hex and %binary integer constants.
  void radix(SourcePos at, int base) {
    // Skips the '$' or '%'; step() has already seen at least one digit after it. The error text
    // steps back one character to show the prefix, as in "$1FFFFFFFF".
    ++pos_;
    uint64_t value = 0;
    bool tooLarge = false;
    size_t start = pos_;
    while (pos_ < src_.size() && (base == 16 ? isHexDigit(src_[pos_]) : (src_[pos_] == '0' || src_[pos_] == '1'))) {
      // hexValue() also serves binary, whose digits 0 and 1 take the decimal-digit path.
      value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(hexValue(src_[pos_]));
      if (value > 0xFFFFFFFFull) tooLarge = true, value = 0xFFFFFFFFull;
      ++pos_;
    }
    if (tooLarge)
      diags_.error(at, "integer constant '" + src_.substr(start - 1, pos_ - start + 1) + "' does not fit in 32 bits");
    push(Tok::IntLit, at).intValue = static_cast<int64_t>(value);
  }

  void string(SourcePos at) {
    // start is just past the opening quote; the string ends at the next quote or the end of the
    // line, so with no escapes it can never hold a quote. When unclosed, the token is still pushed
    // with the text up to the line end, and the '\n' is left for step().
    size_t start = ++pos_;
    while (pos_ < src_.size() && src_[pos_] != '"' && src_[pos_] != '\n') ++pos_;
    Token& t = push(Tok::StrLit, at);
    t.text = std::string_view(src_).substr(start, pos_ - start);
    if (pos_ < src_.size() && src_[pos_] == '"') {
      ++pos_;
    } else {
      diags_.error(at, "missing closing quote");
    }
  }

  void punctuation(SourcePos at) {
    struct Punct {
      std::string_view text;
      Tok kind;
    };
    // Longest first, so that "<=" wins over "<".
    static constexpr Punct kPuncts[] = {
        {"<>", Tok::Ne}, {"><", Tok::Ne}, {"<=", Tok::Le}, {"=<", Tok::Le}, {">=", Tok::Ge}, {"=>", Tok::Ge},
        {"<", Tok::Lt}, {">", Tok::Gt}, {"=", Tok::Eq}, {"+", Tok::Plus}, {"-", Tok::Minus}, {"*", Tok::Star},
        {"/", Tok::Slash}, {"^", Tok::Caret}, {"(", Tok::LParen}, {")", Tok::RParen}, {"[", Tok::LBracket},
        {"]", Tok::RBracket}, {",", Tok::Comma}, {":", Tok::Colon}, {".", Tok::Dot}, {"\\", Tok::Backslash},
    };
    std::string_view rest = std::string_view(src_).substr(pos_);
    for (const Punct& p : kPuncts) {
      if (p.text[0] != rest[0] || rest.substr(0, p.text.size()) != p.text) continue;
      push(p.kind, at);
      pos_ += p.text.size();
      return;
    }
    // An unknown byte is reported, printable ones quoted and others by number (e.g. "byte 200"),
    // and then skipped, so one stray character costs one error.
    unsigned char c = static_cast<unsigned char>(src_[pos_]);
    std::string shown = std::isprint(c) ? std::string("'") + static_cast<char>(c) + "'" : "byte " + std::to_string(c);
    diags_.error(at, "unexpected character " + shown);
    ++pos_;
  }

  int32_t file_;
  Diagnostics& diags_;
  const std::string& src_;
  size_t pos_ = 0;
  size_t lineStart_ = 0;
  int32_t line_ = 1;
  bool lastWasNewline_ = false;
  std::vector<Token>* out_ = nullptr;
};


// Names a token kind for messages: symbols and literals by fixed texts, keywords by a scan of
// kKeywords with the first letter raised, so KwWend reads "'Wend'"; any other kind is "a token".
// Ne reads "'<>'" even when written "><".
std::string describe(Tok kind) {
  switch (kind) {
    case Tok::End: return "end of file";
    case Tok::Newline: return "end of line";
    case Tok::Name: return "a name";
    case Tok::IntLit: case Tok::FloatLit: return "a number";
    case Tok::StrLit: return "a string";
    case Tok::Colon: return "':'";
    case Tok::Comma: return "','";
    case Tok::LParen: return "'('";
    case Tok::RParen: return "')'";
    case Tok::LBracket: return "'['";
    case Tok::RBracket: return "']'";
    case Tok::Dot: return "'.'";
    case Tok::Backslash: return "'\\'";
    case Tok::Plus: return "'+'";
    case Tok::Minus: return "'-'";
    case Tok::Star: return "'*'";
    case Tok::Slash: return "'/'";
    case Tok::Caret: return "'^'";
    case Tok::Eq: return "'='";
    case Tok::Ne: return "'<>'";
    case Tok::Lt: return "'<'";
    case Tok::Gt: return "'>'";
    case Tok::Le: return "'<='";
    case Tok::Ge: return "'>='";
    default: break;
  }
  for (const Keyword& k : kKeywords) {
    if (k.kind != kind) continue;
    std::string name(k.name);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "'" + name + "'";
  }
  return "a token";
}

// The LexerState is held through unique_ptr, so the destructor is defaulted here, where LexerState
// is complete.
LineLexer::LineLexer(int32_t file, Diagnostics& diags) : lexer_(std::make_unique<LexerState>(file, diags)) {}
LineLexer::~LineLexer() = default;
void LineLexer::nextLine(std::vector<Token>& out) { lexer_->nextLine(out); }

std::vector<Token> lex(int32_t file, Diagnostics& diags) {
  std::vector<Token> tokens;
  LexerState lexer(file, diags);
  // Every nextLine() call appends at least a Newline or End, so back() is never taken on an empty
  // vector.
  do lexer.nextLine(tokens); while (tokens.back().kind != Tok::End);
  return tokens;
}

}  // namespace qbc
