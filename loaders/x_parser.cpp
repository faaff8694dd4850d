// Both encodings become one stream of tokens (names, strings, numbers and the braces
// that matter), from which one recursive reader, bounded by kMaxDepth, builds the tree.
// A compressed file is inflated first and read as the text or binary file it holds.
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "x_model.h"

namespace xfile {
namespace {

// Thrown by the lexer and the parser on any malformed input; parse catches it and returns nullopt,
// so no partial tree is returned.
struct Bad {};

// A default Token has kind End, so `return {}` in the lexers signals the end of input.
struct Token {
  enum Kind { End, Name, String, Number, Open, Close } kind = End;
  std::string text;
  double number = 0;
};

// Hands out tokens on demand from either encoding. pending_ holds tokens to give out before
// reading further; both the parser's one-token lookahead and expanded binary lists go there.
class Lexer {
 public:
  Lexer(const uint8_t* data, size_t size, bool binary, bool doubles)
      : data_(data), size_(size), binary_(binary), doubles_(doubles) {
    // parse has already checked the 16-byte header, so reading starts right after it.
    pos_ = 16;
  }

  Token next() {
    if (!pending_.empty()) {
      // Pending tokens leave from the back, last pushed first; queueList and the parser's pushBack
      // both depend on this order.
      Token t = std::move(pending_.back());
      pending_.pop_back();
      return t;
    }
    return binary_ ? binaryToken() : textToken();
  }
  void pushBack(Token t) { pending_.push_back(std::move(t)); }

 private:
  // Text: punctuation ; , are separators; < ... > (a GUID) is skipped; # and // begin
  // comments.
  Token textToken() {
    // Separators, comments and GUIDs are skipped over and over until a real character is found;
    // running out of input here yields End.
    for (;;) {
      while (pos_ < size_ && (std::isspace(data_[pos_]) || data_[pos_] == ';' || data_[pos_] == ',')) ++pos_;
      if (pos_ >= size_) return {};
      const char c = char(data_[pos_]);
      if (c == '#' || (c == '/' && pos_ + 1 < size_ && data_[pos_ + 1] == '/')) {
        while (pos_ < size_ && data_[pos_] != '\n') ++pos_;
        continue;
      }
      if (c == '<') {
        while (pos_ < size_ && data_[pos_] != '>') ++pos_;
        // A '<' without a closing '>' is a cut token.
        if (pos_ >= size_) throw Bad{};
        ++pos_;
        continue;
      }
      break;
    }
    const char c = char(data_[pos_]);
    if (c == '{') return ++pos_, Token{Token::Open, {}, 0};
    if (c == '}') return ++pos_, Token{Token::Close, {}, 0};
    if (c == '"') {
      const size_t start = ++pos_;
      while (pos_ < size_ && data_[pos_] != '"') ++pos_;
      // A string cut by the end of the file is refused.
      if (pos_ >= size_) throw Bad{};
      // The text excludes both quotes, and pos_++ steps past the closing one.
      return Token{Token::String, std::string(reinterpret_cast<const char*>(data_ + start), pos_++ - start), 0};
    }
    const size_t start = pos_;
    const auto digitAt = [&](size_t at) { return at < size_ && std::isdigit(data_[at]); };
    // A number starts with a digit, a dot before a digit, or a sign before a digit or before a dot
    // and digit. So ".5" and "-.5" are numbers, but "-" alone or "-x" are not.
    const bool number = digitAt(pos_) || (c == '.' && digitAt(pos_ + 1)) ||
                        ((c == '-' || c == '+') && (digitAt(pos_ + 1) || (pos_ + 2 < size_ && data_[pos_ + 1] == '.' && digitAt(pos_ + 2))));
    if (number) {
      // The scan runs greedily over letters, digits, dots and signs, so "1e-5" stays whole. strtod
      // then reads the longest valid prefix, so "1.5f" gives 1.5 and the rest is dropped.
      while (pos_ < size_ && (std::isalnum(data_[pos_]) || data_[pos_] == '.' || data_[pos_] == '-' || data_[pos_] == '+'))
        ++pos_;
      const std::string text(reinterpret_cast<const char*>(data_ + start), pos_ - start);
      char* end = nullptr;
      const double v = std::strtod(text.c_str(), &end);
      // Text from which strtod reads nothing at all is refused.
      if (end == text.c_str()) throw Bad{};
      return Token{Token::Number, {}, v};
    }
    // Names start with a letter or underscore and may go on with digits, '_', '-' and '.'.
    if (std::isalpha(uint8_t(c)) || c == '_') {
      while (pos_ < size_ && (std::isalnum(data_[pos_]) || data_[pos_] == '_' || data_[pos_] == '-' || data_[pos_] == '.'))
        ++pos_;
      return Token{Token::Name, std::string(reinterpret_cast<const char*>(data_ + start), pos_ - start), 0};
    }
    // Any other character (brackets of template declarations and the like) is passed.
    ++pos_;
    // Reading resumes just after the skipped character.
    return textToken();
  }

  uint32_t u32() {
    need(4);
    uint32_t v;
    std::memcpy(&v, data_ + pos_, 4);
    pos_ += 4;
    return v;
  }
  uint16_t u16() {
    need(2);
    // The two bytes are put together little-endian, the low byte first.
    const uint16_t v = uint16_t(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  void need(size_t n) {
    // Comparing what is left with n, instead of adding n to pos_, keeps a length near 2^32 from
    // wrapping; pos_ never passes size_.
    if (size_ - pos_ < n) throw Bad{};
  }
  std::string bytes(uint32_t n) {
    need(n);
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

  // Binary: lists expand into one number token each, queued in reverse.
  Token binaryToken() {
    for (;;) {
      if (pos_ >= size_) return {};
      // Each binary token starts with a 16-bit code that selects its payload.
      switch (u16()) {
        // A name is a 32-bit length followed by that many bytes.
        case 1: return Token{Token::Name, bytes(u32()), 0};
        case 2: {
          Token t{Token::String, bytes(u32()), 0};
          u16();  // the terminator: a comma or semicolon token
          return t;
        }
        // A lone integer is read as signed 32-bit, so 0xFFFFFFFF becomes -1.
        case 3: return Token{Token::Number, {}, double(int32_t(u32()))};
        // A GUID's 16 bytes are skipped.
        case 5: bytes(16); continue;
        case 6: {
          const uint32_t n = u32();
          // The whole list must fit before any element is read; the count is widened to size_t so
          // the product cannot wrap.
          need(size_t(n) * 4);
          list_.clear();
          // Integer list elements are taken unsigned, unlike a lone integer token.
          for (uint32_t i = 0; i < n; ++i) list_.push_back(double(u32()));
          return queueList();
        }
        case 7: {
          const uint32_t n = u32();
          // The header's float size chooses 8-byte doubles or 4-byte floats for every element.
          need(size_t(n) * (doubles_ ? 8 : 4));
          list_.clear();
          for (uint32_t i = 0; i < n; ++i) {
            if (doubles_) {
              double d;
              std::memcpy(&d, data_ + pos_, 8);
              pos_ += 8;
              list_.push_back(d);
            } else {
              float f;
              std::memcpy(&f, data_ + pos_, 4);
              pos_ += 4;
              list_.push_back(f);
            }
          }
          return queueList();
        }
        case 0x0a: return Token{Token::Open, {}, 0};
        case 0x0b: return Token{Token::Close, {}, 0};
        // Code 0x1f stands for the keyword, so Parser::file skips template blocks in binary files
        // as it does in text.
        case 0x1f: return Token{Token::Name, "template", 0};
        // Any other code is dropped without reading a payload.
        default: continue;  // punctuation and template member types
      }
    }
  }
  Token queueList() {
    // An empty list gives the token after it instead.
    if (list_.empty()) return binaryToken();
    // For the list {1, 2, 3}, 3 and then 2 are pushed and 1 is returned; next() then pops 2 and
    // then 3, keeping file order.
    for (size_t i = list_.size(); i-- > 1;) pending_.push_back(Token{Token::Number, {}, list_[i]});
    return Token{Token::Number, {}, list_[0]};
  }

  const uint8_t* data_;
  size_t size_, pos_ = 0;
  bool binary_, doubles_;
  std::vector<Token> pending_;
  std::vector<double> list_;
};

// Builds Objects from the token stream; budget_ is how many more numbers may be stored before the
// file is refused.
class Parser {
 public:
  explicit Parser(Lexer& lexer, size_t budget) : lexer_(lexer), budget_(budget) {}

  std::vector<Object> file() {
    std::vector<Object> top;
    for (Token t = lexer_.next(); t.kind != Token::End; t = lexer_.next()) {
      // At top level only names may appear: a template keyword or an object's type.
      if (t.kind != Token::Name) throw Bad{};
      if (t.text == "template") {
        skipTemplate();
        continue;
      }
      top.push_back(object(std::move(t.text), 1));
    }
    return top;
  }

 private:
  // Tokens are skipped up to the first '{', then braces are counted. An End before that '{' still
  // throws, because the next read returns End again.
  void skipTemplate() {
    Token t = lexer_.next();
    while (t.kind != Token::Open && t.kind != Token::End) t = lexer_.next();
    for (int depth = 1; depth > 0;) {
      t = lexer_.next();
      if (t.kind == Token::End) throw Bad{};
      depth += t.kind == Token::Open ? 1 : t.kind == Token::Close ? -1 : 0;
    }
  }

  // After the template name: an optional object name, then the body in braces.
  Object object(std::string type, int depth) {
    // Top-level objects have depth 1, so at most kMaxDepth levels are accepted.
    if (depth > kMaxDepth) throw Bad{};
    Object o;
    o.type = std::move(type);
    Token t = lexer_.next();
    if (t.kind == Token::Name) o.name = std::move(t.text), t = lexer_.next();
    if (t.kind != Token::Open) throw Bad{};
    for (t = lexer_.next(); t.kind != Token::Close; t = lexer_.next()) {
      switch (t.kind) {
        case Token::End: throw Bad{};
        case Token::Number:
          // Each number costs one unit of the budget; running out refuses the whole file.
          if (budget_ == 0) throw Bad{};
          --budget_;
          o.numbers.push_back(t.number);
          break;
        case Token::String: o.strings.push_back(std::move(t.text)); break;
        case Token::Open: {
          // A reference: { name } (its GUID, if any, already passed).
          Token name = lexer_.next();
          // An empty "{}" is passed over.
          if (name.kind == Token::Close) break;
          // A reference must be exactly one name followed by '}'.
          if (name.kind != Token::Name || lexer_.next().kind != Token::Close) throw Bad{};
          o.children.push_back(Object{{}, std::move(name.text), {}, {}, {}});
          break;
        }
        case Token::Name: {
          // A child object (Type [name] {), else a bare word among the data, kept as a string.
          Token after = lexer_.next();
          // A name followed by '{' or by another name opens a child. The token read ahead is
          // pushed back so that object() sees it as the name or the brace.
          if (after.kind == Token::Open || after.kind == Token::Name) {
            lexer_.pushBack(std::move(after));
            o.children.push_back(object(std::move(t.text), depth + 1));
          } else {
            // Otherwise the token read ahead goes back to this loop, and the name is kept as a
            // data string.
            lexer_.pushBack(std::move(after));
            o.strings.push_back(std::move(t.text));
          }
          break;
        }
        // The loop condition already stops at Close, so this case is never reached.
        case Token::Close: break;
      }
    }
    return o;
  }

  Lexer& lexer_;
  size_t budget_;
};

}  // namespace

std::optional<std::vector<uint8_t>> inflateMszip(const uint8_t* data, size_t size) {
  // A file needs the 16-byte header and the 4-byte total size.
  if (size < 20) return std::nullopt;
  uint32_t total;
  std::memcpy(&total, data + 16, 4);
  // The total includes the header. Testing total < 16 first keeps the unsigned subtraction from
  // wrapping.
  if (total < 16 || total - 16 > kMaxInflated) return std::nullopt;
  // The header is copied unchanged; parse rewrites its format field afterwards.
  std::vector<uint8_t> out(data, data + 16);
  out.reserve(total);
  z_stream z{};
  // Negative window bits select raw deflate, with no zlib header or checksum.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
  bool good = true;
  size_t pos = 20;
  // The loop stops once the output reaches the total, and any bytes after that are not read.
  while (good && pos < size && out.size() < total) {
    // Six bytes are needed: the two 16-bit sizes and the "CK" signature.
    if (size - pos < 6) {
      good = false;
      break;
    }
    // Both sizes are little-endian 16-bit values.
    const size_t plain = size_t(data[pos] | data[pos + 1] << 8), packed = size_t(data[pos + 2] | data[pos + 3] << 8);
    pos += 4;
    // The packed size counts the "CK" signature; a block never gives more than the
    // whole file says is left.
    if (packed < 2 || packed > size - pos || data[pos] != 'C' || data[pos + 1] != 'K' || plain == 0 ||
        plain > total - out.size()) {
      good = false;
      break;
    }
    // Each block is a deflate stream of its own whose dictionary is the output so far
    // (its last 32 KB).
    const size_t start = out.size();
    if (inflateReset(&z) != Z_OK) {
      good = false;
      break;
    }
    if (start > 0) {
      // The dictionary is the inflated data so far, without the 16 header bytes. After a 4096-byte
      // first block, start is 4112 and the window is 4096; after 40000 inflated bytes the window
      // is capped at 32768.
      const size_t window = std::min<size_t>(start - 16, 32768);
      // The first block has an empty window, so no dictionary is set.
      if (window > 0 && inflateSetDictionary(&z, out.data() + start - window, uInt(window)) != Z_OK) {
        good = false;
        break;
      }
    }
    // The output grows by the block's size first, and inflate writes straight into that space.
    out.resize(start + plain);
    z.next_in = const_cast<Bytef*>(data + pos + 2);
    z.avail_in = uInt(packed - 2);
    z.next_out = out.data() + start;
    z.avail_out = uInt(plain);
    const int r = inflate(&z, Z_FINISH);
    // A block succeeds only when it fills exactly its stated size. A missing stream end is
    // accepted as long as the output is full.
    good = (r == Z_STREAM_END || r == Z_OK || r == Z_BUF_ERROR) && z.avail_out == 0;
    // The packed size includes the "CK" signature, so this lands on the next block.
    pos += packed;
  }
  inflateEnd(&z);
  // The blocks must add up to exactly the stated total.
  if (!good || out.size() != total) return std::nullopt;
  return out;
}

std::optional<std::vector<Object>> parse(const uint8_t* data, size_t size) {
  // "xof ", version "0302" or "0303", format "txt ", "bin ", "tzip" or "bzip", float size
  // "0032" or "0064".
  if (size < 16 || std::memcmp(data, "xof ", 4) != 0) return std::nullopt;
  if (std::memcmp(data + 4, "0302", 4) != 0 && std::memcmp(data + 4, "0303", 4) != 0) return std::nullopt;
  const bool tzip = std::memcmp(data + 8, "tzip", 4) == 0, bzip = std::memcmp(data + 8, "bzip", 4) == 0;
  if (tzip || bzip) {
    std::optional<std::vector<uint8_t>> plain = inflateMszip(data, size);
    if (!plain) return std::nullopt;
    // The rewritten format makes the recursive call read text or binary instead of inflating
    // again; the float size in bytes 12 to 15 is kept.
    std::memcpy(plain->data() + 8, tzip ? "txt " : "bin ", 4);
    return parse(plain->data(), plain->size());
  }
  const bool text = std::memcmp(data + 8, "txt ", 4) == 0, binary = std::memcmp(data + 8, "bin ", 4) == 0;
  const bool doubles = std::memcmp(data + 12, "0064", 4) == 0;
  // Any other format or float size is refused.
  if ((!text && !binary) || (!doubles && std::memcmp(data + 12, "0032", 4) != 0)) return std::nullopt;
  try {
    Lexer lexer(data, size, binary, doubles);
    // No file holds more numbers than it has bytes.
    return Parser(lexer, size).file();
  } catch (const Bad&) {
    // Any Bad thrown while lexing or parsing is turned into nullopt.
    return std::nullopt;
  }
}

}  // namespace xfile
