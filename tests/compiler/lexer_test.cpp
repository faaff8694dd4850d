// Lexer tests: a table of sources and the tokens they give.
#include <gtest/gtest.h>

#include "lexer.h"

namespace qbc {
namespace {

// Tokens as a compact text: names with their tag, literals with their value.
std::string lexed(const std::string& source, std::string* errors = nullptr) {
  // The source is registered as "t.bas", so each diagnostic starts with "t.bas:line:column", which
  // is the form the error table expects.
  Diagnostics diags;
  std::vector<Token> tokens = lex(diags.addFile("t.bas", source), diags);
  std::string out;
  for (const Token& t : tokens) {
    // The End token is never printed. Every source therefore shows a trailing "NL", even the empty
    // one, whose whole result is "NL".
    if (t.kind == Tok::End) break;
    if (!out.empty()) out += ' ';
    switch (t.kind) {
      // A nonzero tag is appended as one character, so "a%" reads back as "a%" and an untagged
      // name stays bare.
      case Tok::Name: out += std::string(t.text) + (t.tag ? std::string(1, t.tag) : ""); break;
      case Tok::IntLit: out += std::to_string(t.intValue); break;
      // std::to_string prints six decimals, so 1.5 comes out as "1.500000" and 1e3 as
      // "1000.000000".
      case Tok::FloatLit: out += std::to_string(t.floatValue); break;
      case Tok::StrLit: out += '"' + std::string(t.text) + '"'; break;
      case Tok::Newline: out += "NL"; break;
      // Keywords and operators are printed through describe, which gives the quoted forms in the
      // table such as 'While' and '<>'.
      default: out += describe(t.kind); break;
    }
  }
  if (errors) *errors = diags.format();
  return out;
}

struct LexCase {
  const char* source;
  const char* tokens;
};

class LexTable : public testing::TestWithParam<LexCase> {};

TEST_P(LexTable, GivesTokens) { EXPECT_EQ(lexed(GetParam().source), GetParam().tokens) << GetParam().source; }

INSTANTIATE_TEST_SUITE_P(Lexer, LexTable, testing::Values(
    LexCase{"WHILE wend eNdIf", "'While' 'Wend' 'Endif' NL"},
    LexCase{"a% b# c$ d", "a% b# c$ d NL"},
    LexCase{"p.Gift\\x", "p '.' Gift '\\' x NL"},
    LexCase{"$FF %101 $ffffffff", "255 5 4294967295 NL"},
    LexCase{"1.5 .25 1e3 2.5E-1", "1.500000 0.250000 1000.000000 0.250000 NL"},
    LexCase{"2e", "2 e NL"},
    LexCase{"\"a;b\" ; comment", "\"a;b\" NL"},
    LexCase{"a<>b a><b a<=b a=<b a>=b a=>b", "a '<>' b a '<>' b a '<=' b a '<=' b a '>=' b a '>=' b NL"},
    LexCase{"x = 1 : y = 2\r\nz", "x '=' 1 ':' y '=' 2 NL z NL"},
    LexCase{"Mod Shl Shr Sar", "'Mod' 'Shl' 'Shr' 'Sar' NL"},
    LexCase{"", "NL"}));

struct LexErrorCase {
  const char* source;
  const char* error;
};

class LexErrors : public testing::TestWithParam<LexErrorCase> {};

TEST_P(LexErrors, ReportsAndGoesOn) {
  std::string errors;
  lexed(GetParam().source, &errors);
  // Only the first diagnostic line is compared, so any messages after the first error do not
  // affect a case.
  EXPECT_EQ(errors.substr(0, errors.find('\n')), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Lexer, LexErrors, testing::Values(
    LexErrorCase{"x = \"open", "t.bas:1:5: error: missing closing quote"},
    LexErrorCase{"x = 4294967296", "t.bas:1:5: error: integer constant '4294967296' does not fit in 32 bits"},
    LexErrorCase{"x = $100000000", "t.bas:1:5: error: integer constant '$100000000' does not fit in 32 bits"},
    LexErrorCase{"x = 1 @ 2", "t.bas:1:7: error: unexpected character '@'"},
    LexErrorCase{"\n\tx = \x01", "t.bas:2:6: error: unexpected character byte 1"}));

TEST(Lexer, TokensAfterAnErrorAreKept) {
  // The '@' is reported, but the lexer keeps going, so both names on either side of it still
  // appear.
  EXPECT_EQ(lexed("a @ b"), "a b NL");
}

}  // namespace
}  // namespace qbc
