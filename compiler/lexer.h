// Lexer: turns one source file into tokens. Keywords are matched without regard to case;
// a name keeps its spelling and carries the type tag written right after it (% # $).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace qbc {

enum class Tok : uint8_t {
  End,  // end of file
  Newline, Colon, Comma, LParen, RParen, LBracket, RBracket, Dot, Backslash,
  Plus, Minus, Star, Slash, Caret, Eq, Ne, Lt, Gt, Le, Ge,
  Name, IntLit, FloatLit, StrLit,
  // keywords
  KwIf, KwThen, KwElse, KwElseIf, KwEndIf, KwSelect, KwCase, KwDefault, KwEnd,
  KwFor, KwTo, KwStep, KwNext, KwEach, KwWhile, KwWend, KwRepeat, KwUntil, KwForever, KwExit,
  KwGoto, KwGosub, KwReturn, KwData, KwRead, KwRestore,
  KwFunction, KwType, KwField, KwGlobal, KwLocal, KwConst, KwDim,
  KwNew, KwDelete, KwFirst, KwLast, KwAfter, KwBefore, KwInsert, KwNull, KwHandle, KwObject,
  KwInclude, KwMod, KwShl, KwShr, KwSar, KwAnd, KwOr, KwXor, KwNot, KwTrue, KwFalse, KwPi,
};

struct Token {
  Tok kind = Tok::End;
  SourcePos pos;
  std::string_view text;  // name spelling or string contents, in the source text
  char tag = 0;          // Name: '%', '#', '$' written right after it, or 0
  int64_t intValue = 0;  // IntLit: 0 .. 2^32-1
  float floatValue = 0;  // FloatLit
};

// Names of token kinds for messages ("'Then'", "end of line").
std::string describe(Tok kind);

class LexerState;

// Lexes the file `file` of diags a line at a time, so that a parser holds the tokens of
// one line only; reports bad characters and unterminated strings as it meets them.
class LineLexer {
 public:
  LineLexer(int32_t file, Diagnostics& diags);
  ~LineLexer();
  // Appends the tokens of the next line, up to and including its Newline; at the end of
  // the file the last ones are Newline and End.
  void nextLine(std::vector<Token>& out);

 private:
  std::unique_ptr<LexerState> lexer_;
};

// Lexes the whole file `file` of diags; reports bad characters and unterminated strings and goes on.
// The result always ends with a Newline and an End token.
std::vector<Token> lex(int32_t file, Diagnostics& diags);

}  // namespace qbc
