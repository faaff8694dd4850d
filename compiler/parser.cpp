// Recursive-descent parser of Quendel Basic. Each function parses one grammar rule, named
// in the comment above it. After a syntax error the parser skips to the end of the line,
// so that one mistake gives one message and the rest of the file is still checked.
#include "parser.h"

#include "lexer.h"

namespace qbc {
namespace {

using namespace ast;

// Deeper nesting than this (parentheses, blocks) is reported instead of exhausting the stack.
constexpr int kMaxDepth = 200;

// Pulls one line of tokens at a time from lexer_; parser messages wait in errors_ until program()
// ends, and nodes_ is switched to a function's own arena while that function is read.
class Parser {
 public:
  // The arena is held by pointer so that functionDef can redirect new expressions and put the
  // pointer back afterwards.
  Parser(int32_t file, Diagnostics& diags, Arena& nodes) : diags_(diags), nodes_(&nodes), lexer_(file, diags) {}

  // program := { statement } end-of-file
  Block program() {
    Block out;
    parseProgram(out);
    // The lexer reports as it reads; the parser's messages follow, as in a separate pass.
    for (Diagnostic& d : errors_) diags_.error(d.pos, std::move(d.message));
    return out;
  }

 private:
  void parseProgram(Block& out) {
    while (true) {
      skipSeparators();
      if (at(Tok::End)) break;
      // Function and Type count as block ends so that open blocks stop before them, but at the top
      // level they start statements; every other closer found here has no opener.
      if (isBlockEnd() && !at(Tok::KwFunction) && !at(Tok::KwType)) {
        error("unexpected " + tokenName(peek()));
        skipLine();
        continue;
      }
      statementInto(out, true);
    }
  }

  // ---- token access ----
  // The parser holds the tokens of one line; nothing looks past the end of a line.
  const Token& peek(size_t ahead = 0) const {
    // Refills only once every token of the line has been consumed; the first call finds the buffer
    // empty and lexes the first line. Clearing the buffer invalidates references taken earlier.
    if (pos_ == toks_.size()) {
      toks_.clear();
      pos_ = 0;
      lexer_.nextLine(toks_);
    }
    size_t i = pos_ + ahead;
    // Lookahead past the buffer returns its last token (the Newline, or End), so no rule ever sees
    // the next line.
    return i < toks_.size() ? toks_[i] : toks_.back();
  }
  bool at(Tok kind) const { return peek().kind == kind; }
  bool atAhead(size_t ahead, Tok kind) const { return peek(ahead).kind == kind; }
  // The token stays valid until the next peek: only a line's Newline can be its last.
  const Token& next() {
    const Token& t = peek();
    // Never moves past End, so loops such as skipLine and repeated next() calls stop at the end of
    // the file.
    if (t.kind != Tok::End) ++pos_;
    return t;
  }
  bool accept(Tok kind) {
    if (!at(kind)) return false;
    next();
    return true;
  }
  // Inside a one-line If, Else also ends a statement, so `If a Then b Else c` stops the body
  // before Else.
  bool atStatementEnd() const { return at(Tok::Newline) || at(Tok::Colon) || at(Tok::End) || (singleLine_ > 0 && at(Tok::KwElse)); }

  static std::string tokenName(const Token& t) {
    if (t.kind == Tok::Name) return "'" + std::string(t.text) + "'";
    return describe(t.kind);
  }

  void error(const std::string& message) { error(peek().pos, message); }
  void error(SourcePos pos, const std::string& message) {
    // panic_ stays set until skipSeparators passes a Newline, so later errors on the same line are
    // dropped.
    if (panic_) return;  // one message per broken line
    errors_.push_back({pos, message, {}});
    panic_ = true;
  }
  // A keyword where a name belongs (`Function Forever()`) is reported and then read as
  // the name, so that the statement and the block it opens parse as meant: one message.
  bool atName(const std::string& what) {
    if (at(Tok::Name)) return true;
    const Token& t = peek();
    // Every kind before KwIf is punctuation, a literal or Name, and every kind from KwIf on is a
    // keyword, so only keywords reach the lines below.
    if (t.kind < Tok::KwIf) {
      error("expected " + what + ", found " + tokenName(t));
      return false;
    }
    // Pushes the message directly instead of calling error() so that panic_ stays clear and the
    // keyword is consumed as the name.
    if (!panic_) errors_.push_back({t.pos, "'" + std::string(t.text) + "' is a keyword and cannot be " + what, {}});
    return true;
  }
  bool expect(Tok kind, const char* what = nullptr) {
    if (accept(kind)) return true;
    error(std::string("expected ") + (what ? what : describe(kind).c_str()) + ", found " + tokenName(peek()));
    return false;
  }
  void skipLine() {
    while (!at(Tok::Newline) && !at(Tok::End)) next();
  }
  void skipSeparators() {
    while (at(Tok::Newline) || at(Tok::Colon)) {
      // Only a Newline ends the panic; after a Colon the rest of the broken line stays silent.
      if (at(Tok::Newline)) panic_ = false;
      next();
    }
  }

  // A keyword that closes a block; the block stops there and its owner decides.
  bool isBlockEnd() const {
    switch (peek().kind) {
      case Tok::KwWend: case Tok::KwNext: case Tok::KwUntil: case Tok::KwForever: case Tok::KwEndIf:
      case Tok::KwElse: case Tok::KwElseIf: case Tok::KwCase: case Tok::KwDefault:
        return true;
      case Tok::KwFunction: case Tok::KwType:
        return true;  // only allowed at the top level: an unclosed block must not swallow them
      case Tok::KwEnd:
        // A lone End is the End statement; only End followed by If, Function, Type or Select
        // closes a block.
        return isEndOf(Tok::KwIf) || isEndOf(Tok::KwFunction) || isEndOf(Tok::KwType) || isEndOf(Tok::KwSelect);
      default:
        return false;
    }
  }
  bool isEndOf(Tok kind) const { return at(Tok::KwEnd) && atAhead(1, kind); }

  struct DepthGuard {
    Parser& p;
    bool ok;
    // depth_ is raised even when the limit is exceeded, because the destructor always lowers it;
    // the count stays balanced on every path.
    explicit DepthGuard(Parser& parser) : p(parser), ok(++parser.depth_ <= kMaxDepth) {
      if (!ok) p.error("nesting is too deep");
    }
    ~DepthGuard() { --p.depth_; }
  };

  // ---- statements ----

  // block := { statement } up to a block-closing keyword or end of file
  Block block() {
    Block out;
    DepthGuard guard(*this);
    if (!guard.ok) {
      // Too deep: the rest of the line is dropped and the block is returned empty.
      skipLine();
      return out;
    }
    while (true) {
      skipSeparators();
      if (at(Tok::End) || isBlockEnd()) break;
      statementInto(out, false);
    }
    return out;
  }

  // Reports a missing closing keyword at the opening statement.
  void missingEnd(SourcePos open, const std::string& closer, const std::string& opener) {
    bool wasPanic = panic_;
    // Clearing panic_ lets the message through on a line that already failed; restoring it
    // afterwards keeps that line's suppression as it was.
    panic_ = false;
    error(open, "missing " + closer + " for this " + opener);
    panic_ = wasPanic;
  }

  // statement-line := statement [ statement-end ]
  void statementInto(Block& out, bool topLevel) {
    size_t before = out.size();
    statement(out, topLevel);
    // A block closer right after a statement belongs to the enclosing block.
    if (out.size() > before && !atStatementEnd() && !isBlockEnd() && !panic_) {
      error("expected end of statement, found " + tokenName(peek()));
    }
    // skipLine stops at the Newline, leaving it for skipSeparators, which clears panic_.
    if (panic_) skipLine();
  }

  // statement := label | declaration | control | assignment | call
  void statement(Block& out, bool topLevel) {
    Stmt s;
    // Taken before the switch so that simple statements point at their keyword.
    s.pos = peek().pos;
    switch (peek().kind) {
      case Tok::Dot: return label(out);
      case Tok::KwGlobal: case Tok::KwLocal: case Tok::KwConst: return declaration(out);
      case Tok::KwDim: return dim(out);
      case Tok::KwIf: return ifStatement(out);
      case Tok::KwSelect: return selectStatement(out);
      case Tok::KwFor: return forStatement(out);
      case Tok::KwWhile: return whileStatement(out);
      case Tok::KwRepeat: return repeatStatement(out);
      case Tok::KwFunction: return functionDef(out, topLevel);
      case Tok::KwType: return typeDef(out, topLevel);
      case Tok::KwExit: next(); s.kind = StmtKind::Exit; break;
      case Tok::KwEnd: next(); s.kind = StmtKind::End; break;
      case Tok::KwGoto: case Tok::KwGosub:
        s.kind = next().kind == Tok::KwGoto ? StmtKind::Goto : StmtKind::Gosub;
        if (!labelName(s.name)) return;
        break;
      case Tok::KwRestore:
        next();
        s.kind = StmtKind::Restore;
        // A Restore with nothing after it is kept with an empty name.
        if (!atStatementEnd() && !labelName(s.name)) return;
        break;
      case Tok::KwReturn:
        next();
        s.kind = StmtKind::Return;
        if (!atStatementEnd()) s.exprs.push_back(expression(), *nodes_);
        break;
      case Tok::KwData:
        next();
        s.kind = StmtKind::Data;
        s.exprs = expressionList();
        break;
      case Tok::KwRead:
        next();
        s.kind = StmtKind::Read;
        // Targets are postfix expressions (names, fields, indexes), so an operator after one is
        // left for statementInto to report as a missing statement end.
        do s.exprs.push_back(postfix(), *nodes_); while (accept(Tok::Comma));
        break;
      case Tok::KwDelete:
        next();
        if (accept(Tok::KwEach)) {
          s.kind = StmtKind::DeleteEach;
          if (!typeName(s.name)) return;
        } else {
          s.kind = StmtKind::Delete;
          s.exprs.push_back(expression(), *nodes_);
        }
        break;
      case Tok::KwInsert:
        next();
        s.kind = StmtKind::Insert;
        s.exprs.push_back(postfix(), *nodes_);
        if (accept(Tok::KwBefore)) s.before = true;
        else if (!accept(Tok::KwAfter)) return void(error("expected 'Before' or 'After', found " + tokenName(peek())));
        s.exprs.push_back(postfix(), *nodes_);
        break;
      case Tok::KwInclude:
        next();
        s.kind = StmtKind::Include;
        if (!at(Tok::StrLit)) return void(error("expected a file name in quotes after 'Include'"));
        // For a string literal, text holds only its contents.
        s.name = next().text;
        // Reported at the statement, which is still kept.
        if (!topLevel) error(s.pos, "'Include' is only allowed at the top level");
        break;
      case Tok::Name: return assignmentOrCall(out);
      default:
        error("expected a statement, found " + tokenName(peek()));
        return;
    }
    out.push_back(std::move(s));
  }

  // label := '.' name
  void label(Block& out) {
    Stmt s;
    s.pos = next().pos;
    s.kind = StmtKind::Label;
    if (!at(Tok::Name)) return void(error("expected a label name after '.'"));
    s.name = next().text;
    out.push_back(std::move(s));
  }

  // label-ref := [ '.' ] name
  bool labelName(std::string_view& out) {
    accept(Tok::Dot);
    if (!atName("a label name")) return false;
    out = next().text;
    return true;
  }

  // type-name := name
  bool typeName(std::string_view& out) {
    if (!at(Tok::Name) || peek().tag) {
      error("expected a type name, found " + tokenName(peek()));
      return false;
    }
    out = next().text;
    return true;
  }

  // tag := [ '%' | '#' | '$' ] (written on the name) | '.' type-name
  TypeTag tagAfter(const Token& name) {
    TypeTag tag;
    tag.pos = name.pos;
    switch (name.tag) {
      case '%': tag.kind = TypeTag::Int; break;
      case '#': tag.kind = TypeTag::Float; break;
      case '$': tag.kind = TypeTag::String; break;
      default:
        // A dot starts an object tag only when a name follows it; a name already tagged '%', '#'
        // or '$' never looks at a dot.
        if (at(Tok::Dot) && atAhead(1, Tok::Name)) {
          next();
          tag.kind = TypeTag::Object;
          tag.pos = peek().pos;
          typeName(tag.typeName);
        }
    }
    return tag;
  }

  // var-decl := name tag [ '[' expression ']' ] [ '=' expression ]
  VarDecl varDecl(bool allowVector, bool allowInit) {
    VarDecl d;
    d.pos = peek().pos;
    if (!atName("a name")) return d;
    const Token& name = next();
    d.name = name.text;
    d.tag = tagAfter(name);
    if (at(Tok::LBracket)) {
      // Reported but still parsed, so the rest of the declaration is read and checked.
      if (!allowVector) error("a vector is not allowed here");
      next();
      d.vectorSize = expression();
      expect(Tok::RBracket);
    }
    if (allowInit && accept(Tok::Eq)) d.init = expression();
    return d;
  }

  // declaration := ( 'Global' | 'Local' | 'Const' ) var-decl { ',' var-decl }
  void declaration(Block& out) {
    Stmt s;
    s.pos = peek().pos;
    Tok kw = next().kind;
    s.kind = kw == Tok::KwGlobal ? StmtKind::Global : kw == Tok::KwLocal ? StmtKind::Local : StmtKind::Const;
    do {
      // Const allows no vector; Global and Local allow both a vector and an initial value.
      s.decls.push_back(varDecl(s.kind != StmtKind::Const, true));
      if (s.kind == StmtKind::Const && !s.decls.back().init && !panic_) error("a constant needs a value: 'Const name = value'");
    } while (!panic_ && accept(Tok::Comma));
    out.push_back(std::move(s));
  }

  // dim := 'Dim' name tag '(' expression { ',' expression } ')' { ',' ... }
  void dim(Block& out) {
    Stmt s;
    s.pos = next().pos;
    s.kind = StmtKind::Dim;
    do {
      DimDecl d;
      d.pos = peek().pos;
      if (!atName("an array name")) return;
      const Token& name = next();
      d.name = name.text;
      d.tag = tagAfter(name);
      // Without '(' the name cannot be a Dim, and the statement is dropped.
      if (!expect(Tok::LParen)) return;
      d.bounds = expressionList();
      expect(Tok::RParen);
      s.dims.push_back(std::move(d));
    } while (!panic_ && accept(Tok::Comma));
    out.push_back(std::move(s));
  }

  // if := 'If' expression [ 'Then' ] ( single-line-if | block-if )
  // block-if := block { ( 'ElseIf' | 'Else' 'If' ) expression [ 'Then' ] block } [ 'Else' block ] ( 'EndIf' | 'End' 'If' )
  void ifStatement(Block& out) {
    Stmt s;
    s.pos = next().pos;
    s.kind = StmtKind::If;
    s.exprs.push_back(expression(), *nodes_);
    accept(Tok::KwThen);
    // Anything after the condition, or after Then, on the same line makes it a one-line If; a
    // Newline or End there means the block form.
    if (!at(Tok::Newline) && !at(Tok::End)) return singleLineIf(out, std::move(s));
    s.body = block();
    while (true) {
      // `Else If` as two tokens is read like ElseIf, so it is tested before a plain Else.
      if (at(Tok::KwElseIf) || (at(Tok::KwElse) && atAhead(1, Tok::KwIf))) {
        ElseIf e;
        e.pos = peek().pos;
        // next() yields Else or ElseIf; after Else the If is consumed too.
        if (next().kind == Tok::KwElse) next();
        e.cond = expression();
        accept(Tok::KwThen);
        e.body = block();
        s.elseIfs.push_back(std::move(e));
      } else if (accept(Tok::KwElse)) {
        s.elseBody = block();
        // Further Else or ElseIf branches after the Else are reported once, then their blocks are
        // parsed and dropped so their own errors still appear.
        while (at(Tok::KwElse) || at(Tok::KwElseIf)) {
          error("this 'If' already has its 'Else'");
          skipLine();
          block();  // parsed for its own errors; the branch can never run
        }
        break;
      } else {
        break;
      }
    }
    if (!accept(Tok::KwEndIf)) {
      // The comma operator consumes both End and If.
      if (isEndOf(Tok::KwIf)) next(), next();
      else missingEnd(s.pos, "'EndIf'", "'If'");
    }
    out.push_back(std::move(s));
  }

  // single-line-if := statements [ 'Else' statements ] up to the end of the line
  void singleLineIf(Block& out, Stmt s) {
    // A counter rather than a flag, since one-line Ifs nest: in `If a Then If b Then c Else d` the
    // inner body stops at Else and the inner If takes it.
    ++singleLine_;
    singleLineBody(s.body);
    if (accept(Tok::KwElse)) singleLineBody(s.elseBody);
    --singleLine_;
    out.push_back(std::move(s));
  }

  // statements := statement { ':' statement }
  void singleLineBody(Block& body) {
    DepthGuard guard(*this);
    if (!guard.ok) return;
    // Else is left unconsumed for singleLineIf to take.
    while (!at(Tok::Newline) && !at(Tok::End) && !at(Tok::KwElse)) {
      if (accept(Tok::Colon)) continue;
      // A block closer cannot end a one-line If; it is an error, not left for the enclosing block.
      if (isBlockEnd()) return void(error("unexpected " + tokenName(peek()) + " in a one-line 'If'"));
      size_t before = body.size();
      statement(body, false);
      // Calls statement rather than statementInto, so a failure returns at once and the caller's
      // statementInto skips the line.
      if (panic_) return;
      if (body.size() > before && !atStatementEnd()) return void(error("expected end of statement, found " + tokenName(peek())));
    }
  }

  // select := 'Select' expression { 'Case' expression-list block | 'Default' block } ( 'End' 'Select' )
  void selectStatement(Block& out) {
    Stmt s;
    s.pos = next().pos;
    s.kind = StmtKind::Select;
    s.exprs.push_back(expression(), *nodes_);
    while (true) {
      // Case and Default may sit on their own lines; a statement before the first Case falls to
      // the final branch.
      skipSeparators();
      if (at(Tok::KwCase) || at(Tok::KwDefault)) {
        Case c;
        c.pos = peek().pos;
        // Default takes no values, so its list stays empty.
        if (next().kind == Tok::KwCase) c.values = expressionList();
        c.body = block();
        s.cases.push_back(std::move(c));
      } else if (isEndOf(Tok::KwSelect)) {
        next(), next();
        break;
      } else if (at(Tok::End) || isBlockEnd()) {
        missingEnd(s.pos, "'End Select'", "'Select'");
        break;
      } else {
        error("expected 'Case', 'Default' or 'End Select', found " + tokenName(peek()));
        skipLine();
      }
    }
    out.push_back(std::move(s));
  }

  // for := 'For' variable '=' ( expression 'To' expression [ 'Step' expression ] | 'Each' type-name ) block 'Next' [ name ]
  void forStatement(Block& out) {
    Stmt s;
    s.pos = next().pos;
    s.kind = StmtKind::For;
    // The loop variable is a postfix expression, so a field or an index can be the counter.
    s.exprs.push_back(postfix(), *nodes_);
    if (!expect(Tok::Eq)) return;
    if (accept(Tok::KwEach)) {
      s.kind = StmtKind::ForEach;
      if (!typeName(s.name)) return;
    } else {
      s.exprs.push_back(expression(), *nodes_);
      if (!expect(Tok::KwTo)) return;
      s.exprs.push_back(expression(), *nodes_);
      // A slot is always pushed, null when Step is absent, so a counted loop has exactly four
      // expressions: variable, start, end, step.
      s.exprs.push_back(accept(Tok::KwStep) ? expression() : nullptr, *nodes_);
    }
    s.body = block();
    if (accept(Tok::KwNext)) {
      if (at(Tok::Name)) {
        SourcePos at = peek().pos;
        std::string_view nextName = next().text;
        const Expr& var = *s.exprs[0];
        // The name after Next is checked only for a plain variable, and without regard to case.
        if (var.kind == ExprKind::Name && !equalNames(var.text, nextName)) error(at, "'Next " + std::string(nextName) + "' does not match 'For " + std::string(var.text) + "'");
      }
    } else {
      missingEnd(s.pos, "'Next'", "'For'");
    }
    out.push_back(std::move(s));
  }

  // Compares without regard to case like lowerName, but without building new strings.
  static bool equalNames(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
  }

  // while := 'While' expression block 'Wend'
  void whileStatement(Block& out) {
    Stmt s;
    s.pos = next().pos;
    s.kind = StmtKind::While;
    s.exprs.push_back(expression(), *nodes_);
    s.body = block();
    if (!accept(Tok::KwWend)) missingEnd(s.pos, "'Wend'", "'While'");
    out.push_back(std::move(s));
  }

  // repeat := 'Repeat' block ( 'Until' expression | 'Forever' )
  void repeatStatement(Block& out) {
    Stmt s;
    s.pos = next().pos;
    s.kind = StmtKind::Repeat;
    s.body = block();
    if (accept(Tok::KwUntil)) s.exprs.push_back(expression(), *nodes_);
    else if (!accept(Tok::KwForever)) missingEnd(s.pos, "'Until' or 'Forever'", "'Repeat'");
    out.push_back(std::move(s));
  }

  // function := 'Function' name tag '(' [ var-decl { ',' var-decl } ] ')' block 'End' 'Function'
  void functionDef(Block& out, bool topLevel) {
    Stmt s;
    s.pos = next().pos;
    s.kind = StmtKind::Function;
    if (!topLevel) error(s.pos, "a 'Function' must be defined at the top level, outside blocks and functions");
    auto f = std::make_unique<FunctionDef>();
    f->pos = s.pos;
    Arena* outer = nodes_;
    // Expressions of the function body go into its own arena; Restore puts the outer arena back on
    // every return, including the early ones.
    nodes_ = f->nodes.get();
    struct Restore {
      Arena*& nodes;
      Arena* outer;
      ~Restore() { nodes = outer; }
    } restore{nodes_, outer};
    // Without a name the function is dropped; the Restore guard still resets nodes_.
    if (!atName("a function name")) return;
    const Token& name = next();
    f->name = name.text;
    f->result = tagAfter(name);
    if (expect(Tok::LParen)) {
      if (!at(Tok::RParen)) {
        // Parameters may have defaults but not vector sizes.
        do f->params.push_back(varDecl(false, true)); while (!panic_ && accept(Tok::Comma));
      }
      expect(Tok::RParen);
    }
    // After a broken header the rest of the line is skipped so the body starts on the next line.
    if (panic_) skipLine();
    f->body = block();
    if (isEndOf(Tok::KwFunction)) next(), next();
    else missingEnd(s.pos, "'End Function'", "'Function'");
    s.function = std::move(f);
    out.push_back(std::move(s));
  }

  // type := 'Type' name { 'Field' var-decl { ',' var-decl } } 'End' 'Type'
  void typeDef(Block& out, bool topLevel) {
    Stmt s;
    s.pos = next().pos;
    s.kind = StmtKind::Type;
    if (!topLevel) error(s.pos, "a 'Type' must be defined at the top level, outside blocks and functions");
    auto t = std::make_unique<TypeDef>();
    t->pos = s.pos;
    if (!typeName(t->name)) skipLine();
    while (true) {
      skipSeparators();
      if (accept(Tok::KwField)) {
        do t->fields.push_back(varDecl(true, false)); while (!panic_ && accept(Tok::Comma));
        if (!panic_ && !atStatementEnd()) error("expected end of statement, found " + tokenName(peek()));
        if (panic_) skipLine();
        continue;
      }
      if (isEndOf(Tok::KwType)) {
        next(), next();
        break;
      }
      // End of file, another Function or Type, or any closer ends the Type without its End Type.
      if (at(Tok::End) || at(Tok::KwFunction) || at(Tok::KwType) || isBlockEnd()) {
        missingEnd(s.pos, "'End Type'", "'Type'");
        break;
      }
      error("only 'Field' declarations are allowed inside a 'Type'");
      skipLine();
    }
    s.type = std::move(t);
    out.push_back(std::move(s));
  }

  // Looks past a name and its postfix chain (tags, (..), [..], \field) for a following '='.
  bool isAssignment() const {
    // Starts at 1 because token 0 is the name itself.
    size_t i = 1;
    int depth = 0;
    for (;; ++i) {
      Tok k = peek(i).kind;
      if (k == Tok::Newline || k == Tok::End) return false;
      // Inside brackets only nesting is tracked; an '=' there is part of an argument or index.
      if (depth > 0) {
        if (k == Tok::LParen || k == Tok::LBracket) ++depth;
        if (k == Tok::RParen || k == Tok::RBracket) --depth;
        continue;
      }
      if (k == Tok::LParen || k == Tok::LBracket) { ++depth; continue; }
      // A `\field` or `.Type` step passes over its name. For `p\x = 1`, tokens 1 and 2 are '\' and
      // x, then token 3 is '=', so it is an assignment; `Print a = 1` sees the name a at token 1
      // and becomes a call.
      if ((k == Tok::Backslash || k == Tok::Dot) && peek(i + 1).kind == Tok::Name) { ++i; continue; }
      return k == Tok::Eq;
    }
  }

  // Whether the '(' at the current token closes just before the end of the statement.
  bool parenthesesSpanStatement() const {
    int depth = 0;
    for (size_t i = 0;; ++i) {
      Tok k = peek(i).kind;
      if (k == Tok::Newline || k == Tok::End) return false;
      if (k == Tok::LParen) ++depth;
      // For `Print (a+b)*2` the ')' is followed by '*', so the parentheses belong to the first
      // argument; for `Print(a, b)` they enclose the argument list.
      if (k == Tok::RParen && --depth == 0) {
        Tok after = peek(i + 1).kind;
        return after == Tok::Newline || after == Tok::Colon || after == Tok::End || (singleLine_ > 0 && after == Tok::KwElse);
      }
    }
  }

  // assignment := postfix '=' expression
  // call := name tag ( '(' [ expression-list ] ')' | [ expression-list ] )
  void assignmentOrCall(Block& out) {
    Stmt s;
    s.pos = peek().pos;
    if (isAssignment()) {
      s.kind = StmtKind::Assign;
      s.exprs.push_back(postfix(), *nodes_);
      if (!expect(Tok::Eq)) return;
      s.exprs.push_back(expression(), *nodes_);
      out.push_back(std::move(s));
      return;
    }
    s.kind = StmtKind::Call;
    const Token& name = next();
    s.name = name.text;
    s.tag = tagAfter(name);
    if (at(Tok::LParen) && parenthesesSpanStatement()) {
      next();
      if (!at(Tok::RParen)) s.exprs = expressionList();
      expect(Tok::RParen);
    } else if (!atStatementEnd()) {
      s.exprs = expressionList();
    }
    out.push_back(std::move(s));
  }

  // ---- expressions ----

  // expression-list := expression { ',' expression }
  ExprList expressionList() {
    ExprList list;
    // Stops at the first error so one broken argument gives one message.
    do list.push_back(expression(), *nodes_); while (!panic_ && accept(Tok::Comma));
    return list;
  }

  ExprPtr make(ExprKind kind, SourcePos pos) {
    ExprPtr e = nodes_->make<Expr>();
    e->kind = kind;
    e->pos = pos;
    return e;
  }
  ExprPtr binary(int op, SourcePos pos, ExprPtr lhs, ExprPtr rhs) {
    ExprPtr e = make(ExprKind::Binary, pos);
    e->op = static_cast<uint8_t>(op);
    e->args.push_back(std::move(lhs), *nodes_);
    e->args.push_back(std::move(rhs), *nodes_);
    return e;
  }
  ExprPtr unary(int op, SourcePos pos, ExprPtr operand) {
    ExprPtr e = make(ExprKind::Unary, pos);
    e->op = static_cast<uint8_t>(op);
    e->args.push_back(std::move(operand), *nodes_);
    return e;
  }

  // expression := not-expr { ( 'And' | 'Or' | 'Xor' ) not-expr }
  ExprPtr expression() {
    DepthGuard guard(*this);
    // The placeholder keeps every caller supplied with a non-null node.
    if (!guard.ok) return make(ExprKind::IntLit, peek().pos);
    ExprPtr lhs = notExpr();
    while (at(Tok::KwAnd) || at(Tok::KwOr) || at(Tok::KwXor)) {
      const Token& op = next();
      // And, Or and Xor share one level and group to the left: `a Or b And c` is (a Or b) And c.
      lhs = binary(static_cast<int>(op.kind), op.pos, std::move(lhs), notExpr());
    }
    return lhs;
  }

  // not-expr := 'Not' not-expr | comparison
  ExprPtr notExpr() {
    // Not binds looser than comparisons: `Not a = b` is Not (a = b).
    if (at(Tok::KwNot)) {
      const Token& op = next();
      DepthGuard guard(*this);
      if (!guard.ok) return make(ExprKind::IntLit, op.pos);
      return unary(static_cast<int>(op.kind), op.pos, notExpr());
    }
    return comparison();
  }

  // comparison := sum { ( '=' | '<>' | '<' | '>' | '<=' | '>=' ) sum }
  ExprPtr comparison() {
    ExprPtr lhs = sum();
    while (at(Tok::Eq) || at(Tok::Ne) || at(Tok::Lt) || at(Tok::Gt) || at(Tok::Le) || at(Tok::Ge)) {
      const Token& op = next();
      // Comparisons group to the left: `a < b < c` compares the result of a < b with c.
      lhs = binary(static_cast<int>(op.kind), op.pos, std::move(lhs), sum());
    }
    return lhs;
  }

  // sum := product { ( '+' | '-' ) product }
  ExprPtr sum() {
    ExprPtr lhs = product();
    while (at(Tok::Plus) || at(Tok::Minus)) {
      const Token& op = next();
      lhs = binary(static_cast<int>(op.kind), op.pos, std::move(lhs), product());
    }
    return lhs;
  }

  // product := signed { ( '*' | '/' | 'Mod' | 'Shl' | 'Shr' | 'Sar' ) signed }
  ExprPtr product() {
    ExprPtr lhs = signedTerm();
    while (at(Tok::Star) || at(Tok::Slash) || at(Tok::KwMod) || at(Tok::KwShl) || at(Tok::KwShr) || at(Tok::KwSar)) {
      const Token& op = next();
      lhs = binary(static_cast<int>(op.kind), op.pos, std::move(lhs), signedTerm());
    }
    return lhs;
  }

  // signed := ( '-' | '+' ) signed | power
  ExprPtr signedTerm() {
    // A sign binds looser than '^' but tighter than '*': `-2^2` is -(2^2).
    if (at(Tok::Minus) || at(Tok::Plus)) {
      const Token& op = next();
      DepthGuard guard(*this);
      if (!guard.ok) return make(ExprKind::IntLit, op.pos);
      return unary(static_cast<int>(op.kind), op.pos, signedTerm());
    }
    return power();
  }

  // power := postfix { '^' exponent }
  ExprPtr power() {
    ExprPtr lhs = postfix();
    while (at(Tok::Caret)) {
      const Token& op = next();
      // '^' groups to the left, `2^3^2` being (2^3)^2, and its right side may carry its own sign,
      // as in `2^-1`.
      lhs = binary(static_cast<int>(op.kind), op.pos, std::move(lhs), exponent());
    }
    return lhs;
  }

  // exponent := ( '-' | '+' ) exponent | postfix
  ExprPtr exponent() {
    if (at(Tok::Minus) || at(Tok::Plus)) {
      const Token& op = next();
      DepthGuard guard(*this);
      if (!guard.ok) return make(ExprKind::IntLit, op.pos);
      return unary(static_cast<int>(op.kind), op.pos, exponent());
    }
    return postfix();
  }

  // postfix := primary { '\' name | '[' expression ']' }
  ExprPtr postfix() {
    ExprPtr e = primary();
    while (true) {
      if (at(Tok::Backslash)) {
        SourcePos pos = next().pos;
        ExprPtr f = make(ExprKind::Field, pos);
        if (!at(Tok::Name)) {
          error("expected a field name after '\\', found " + tokenName(peek()));
          // Without a field name the chain built so far is returned and the new Field node is
          // dropped.
          return e;
        }
        f->text = next().text;
        f->args.push_back(std::move(e), *nodes_);
        e = std::move(f);
      } else if (at(Tok::LBracket)) {
        SourcePos pos = next().pos;
        ExprPtr ix = make(ExprKind::Index, pos);
        ix->args.push_back(std::move(e), *nodes_);
        ix->args.push_back(expression(), *nodes_);
        expect(Tok::RBracket);
        e = std::move(ix);
      } else {
        return e;
      }
    }
  }

  // primary := number | string | 'True' | 'False' | 'Pi' | 'Null' | '(' expression ')'
  //          | name tag [ '(' [ expression-list ] ')' ] | 'New' type-name | 'First' type-name
  //          | 'Last' type-name | 'After' postfix | 'Before' postfix | 'Handle' '(' expression ')'
  //          | 'Object' '.' type-name '(' expression ')'
  ExprPtr primary() {
    const Token& t = peek();
    SourcePos pos = t.pos;
    switch (t.kind) {
      case Tok::IntLit: {
        ExprPtr e = make(ExprKind::IntLit, pos);
        // The lexer limits integer literals to 0 .. 2^32-1, so the cast keeps the value.
        e->intValue = static_cast<uint32_t>(next().intValue);
        return e;
      }
      case Tok::FloatLit: {
        ExprPtr e = make(ExprKind::FloatLit, pos);
        e->floatValue = next().floatValue;
        return e;
      }
      case Tok::StrLit: {
        ExprPtr e = make(ExprKind::StrLit, pos);
        e->text = next().text;
        return e;
      }
      case Tok::KwTrue: case Tok::KwFalse: {
        ExprPtr e = make(ExprKind::IntLit, pos);
        e->intValue = next().kind == Tok::KwTrue ? 1 : 0;
        return e;
      }
      case Tok::KwPi: {
        next();
        ExprPtr e = make(ExprKind::FloatLit, pos);
        e->floatValue = 3.14159265f;
        return e;
      }
      case Tok::KwNull: next(); return make(ExprKind::Null, pos);
      case Tok::LParen: {
        next();
        ExprPtr e = expression();
        expect(Tok::RParen);
        return e;
      }
      case Tok::Name: {
        const Token& name = next();
        ExprPtr e = make(ExprKind::Name, pos);
        e->text = name.text;
        // A tag node is allocated only for a name that has a tag; untagged names leave e->tag as
        // it was.
        if (TypeTag tag = tagAfter(name); tag.kind != TypeTag::None) e->tag = nodes_->make<TypeTag>(tag);
        // '(' right after a name turns the node into a Call with the same text and tag; brackets
        // are left to postfix.
        if (accept(Tok::LParen)) {
          e->kind = ExprKind::Call;
          if (!at(Tok::RParen)) e->args = expressionList();
          expect(Tok::RParen);
        }
        return e;
      }
      case Tok::KwNew: case Tok::KwFirst: case Tok::KwLast: {
        Tok kw = next().kind;
        ExprPtr e = make(kw == Tok::KwNew ? ExprKind::New : kw == Tok::KwFirst ? ExprKind::First : ExprKind::Last, pos);
        typeName(e->text);
        return e;
      }
      case Tok::KwAfter: case Tok::KwBefore: {
        ExprPtr e = make(next().kind == Tok::KwAfter ? ExprKind::After : ExprKind::Before, pos);
        // Guarded because After and Before can nest without end, as in `After After x`.
        DepthGuard guard(*this);
        if (guard.ok) e->args.push_back(postfix(), *nodes_);
        else e->args.push_back(make(ExprKind::Null, pos), *nodes_);
        return e;
      }
      case Tok::KwHandle: {
        next();
        ExprPtr e = make(ExprKind::Handle, pos);
        expect(Tok::LParen);
        e->args.push_back(expression(), *nodes_);
        expect(Tok::RParen);
        return e;
      }
      case Tok::KwObject: {
        next();
        ExprPtr e = make(ExprKind::Object, pos);
        expect(Tok::Dot, "'.' and a type name after 'Object'");
        typeName(e->text);
        expect(Tok::LParen);
        e->args.push_back(expression(), *nodes_);
        expect(Tok::RParen);
        return e;
      }
      default:
        error("expected an expression, found " + tokenName(t));
        // The token is not consumed; the placeholder lets the caller go on until statementInto
        // skips the line.
        return make(ExprKind::IntLit, pos);
    }
  }

  Diagnostics& diags_;
  Arena* nodes_;  // where expressions go: the file's arena, or that of the function being read
  // Mutable because peek, though const, refills the token buffer from the lexer.
  mutable LineLexer lexer_;
  mutable std::vector<Token> toks_;
  mutable size_t pos_ = 0;
  std::vector<Diagnostic> errors_;
  // Number of live DepthGuards, checked against kMaxDepth.
  int depth_ = 0;
  // Number of one-line Ifs being read; above zero, Else ends a statement.
  int singleLine_ = 0;
  // Set by error(); while set, further messages are dropped until the next Newline.
  bool panic_ = false;
};

}  // namespace

// program() both parses and flushes the collected messages into diags.
ast::Block parse(int32_t file, Diagnostics& diags, Arena& nodes) { return Parser(file, diags, nodes).program(); }

}  // namespace qbc
