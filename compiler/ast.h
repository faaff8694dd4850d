// Syntax tree of Quendel Basic as the parser builds it: names are not resolved and no
// types are known beyond the tags written in the source. The checker turns it into IR.
// Names and texts are views of the source texts that Diagnostics holds; expressions live
// in the arena given to the parser. Both outlive the tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena.h"
#include "diagnostics.h"

namespace qbc::ast {

// A type as written after a name: nothing, % # $, or .typename.
struct TypeTag {
  enum Kind : uint8_t { None, Int, Float, String, Object } kind = None;
  SourcePos pos;
  std::string_view typeName;  // Object only
};

enum class ExprKind : uint8_t {
  IntLit,     // intValue (0 .. 2^32-1; wraps to 32 bits)
  FloatLit,   // floatValue
  StrLit,     // text
  Null,       // Null
  Name,       // text, tag: a variable or constant
  Call,       // text, tag, args: function, command or intrinsic call, or array element
  Field,      // args[0] \ text
  Index,      // args[0] [ args[1] ]: vector element
  Unary,      // op (Minus, Plus, KwNot), args[0]
  Binary,     // op, args[0], args[1]
  New,        // New typeName
  First,      // First typeName
  Last,       // Last typeName
  After,      // After args[0]
  Before,     // Before args[0]
  Handle,     // Handle(args[0])
  Object,     // Object.typeName(args[0])
};

struct Expr;
using ExprPtr = Expr*;
using ExprList = ArenaList<Expr>;

inline constexpr TypeTag kNoTag{};

struct Expr {
  ExprKind kind = ExprKind::IntLit;
  uint8_t op = 0;  // a qbc::Tok value for Unary and Binary
  SourcePos pos;
  float floatValue = 0;
  uint32_t intValue = 0;
  std::string_view text;  // literal text, name, field name or type name
  // Name and Call: the tag written, held in the arena; most names have none (kNoTag).
  const TypeTag* tag = &kNoTag;
  ExprList args;
};

// One name in Global, Local, Const or Field: `name[tag][ '[' size ']' ] [= init]`.
struct VarDecl {
  SourcePos pos;
  std::string_view name;
  TypeTag tag;
  ExprPtr vectorSize = nullptr;  // Local v%[9]
  ExprPtr init = nullptr;        // Global x = 1, Const c = 2
};

// One array in Dim: `name[tag](bounds)`.
struct DimDecl {
  SourcePos pos;
  std::string_view name;
  TypeTag tag;
  ExprList bounds;
};

struct Stmt;
using Block = std::vector<Stmt>;

struct ElseIf {
  SourcePos pos;
  ExprPtr cond = nullptr;
  Block body;
};

struct Case {
  SourcePos pos;
  ExprList values;  // empty: Default
  Block body;
};

struct FunctionDef {
  // The expressions of the parameters and the body, apart from the rest of the tree so
  // that the checker can free them once the function is checked.
  std::unique_ptr<Arena> nodes = std::make_unique<Arena>();
  SourcePos pos;
  std::string_view name;
  TypeTag result;
  std::vector<VarDecl> params;  // init holds the default value
  Block body;
};

struct TypeDef {
  SourcePos pos;
  std::string_view name;
  std::vector<VarDecl> fields;
};

enum class StmtKind : uint8_t {
  Assign,      // exprs[0] = exprs[1]
  Call,        // name, tag, exprs = arguments: a command or function called as a statement
  Global,      // decls
  Local,       // decls
  Const,       // decls
  Dim,         // dims
  If,          // exprs[0] cond, body, elseIfs, elseBody
  Select,      // exprs[0] selector, cases
  For,         // exprs[0] variable, exprs[1] from, exprs[2] to, exprs[3] step or null, body; name: Next's variable
  ForEach,     // exprs[0] variable, name = type, body
  While,       // exprs[0] cond, body
  Repeat,      // body, exprs[0] Until condition, or no exprs: Forever
  Exit,
  Goto,        // name = label
  Gosub,       // name = label
  Return,      // exprs[0] optional value
  Label,       // name
  End,
  Data,        // exprs = values
  Read,        // exprs = targets
  Restore,     // name = label or empty
  Delete,      // exprs[0]
  DeleteEach,  // name = type
  Insert,      // exprs[0] Before/After exprs[1]; before tells which
  Include,     // name = path as written
  Function,    // function
  Type,        // type
};

struct Stmt {
  StmtKind kind = StmtKind::End;
  SourcePos pos;
  std::string_view name;
  TypeTag tag;
  bool before = false;
  ExprList exprs;
  std::vector<VarDecl> decls;
  std::vector<DimDecl> dims;
  Block body;
  std::vector<ElseIf> elseIfs;
  Block elseBody;
  std::vector<Case> cases;
  std::unique_ptr<FunctionDef> function;
  std::unique_ptr<TypeDef> type;
};

}  // namespace qbc::ast
