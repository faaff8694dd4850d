// The checked program that the back end compiles: every name resolved, every type known,
// every conversion explicit, constants folded, default arguments filled in, Select and
// ElseIf lowered to If chains. Control flow stays structured so that the back end can keep
// loop variables in registers; Goto and Gosub jump to labels of the same function.
//
// Value ownership, as the back end must emit it:
// - An expression of type String yields a new string that its consumer owns: a store takes
//   it over, a command or a string operator releases it, a discarded result is released.
//   Reading a string variable, field or element copies it (a string load).
// - An expression of type Object yields a reference that is not counted; storing it into a
//   variable, field or element counts it (object store) and releases the previous value.
// - Leaving a function releases its string and object locals (vectors element by element).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arena.h"
#include "diagnostics.h"

namespace qbc::ir {

struct Type {
  enum Kind : uint8_t { Void, Int, Float, String, Object, Null } kind = Void;
  int32_t typeIndex = -1;   // Object: index into Program::types
  int32_t vectorSize = 0;   // > 0: a vector of that many elements of this type (variables and fields only)

  bool isScalar() const { return vectorSize == 0; }
  bool operator==(const Type&) const = default;
};

enum class Op : uint8_t {
  // leaves
  ConstInt,     // intValue
  ConstFloat,   // floatValue
  ConstString,  // index into Program::strings
  ConstNull,    // type tells which object type when known
  Var,          // var
  // places with operands
  ArrayElem,    // index = array, args = indices (already Int)
  VecElem,      // args[0] = a vector place (Var or Field of vector type), args[1] = index
  Field,        // args[0] = object, index = field number in its type
  // conversions: args[0] to `type` (Int/Float/String among themselves, Object -> String)
  Convert,
  // arithmetic, typed by `type` (Int or Float); Pow is always Float
  Neg, Add, Sub, Mul, Div, Mod, Pow,
  // integer only
  Shl, Shr, Sar, And, Or, Xor,
  LogicalNot,   // Int: 1 when args[0] (Int) is 0, else 0
  Concat,       // String + String
  // comparisons: Int result 1 or 0; operandType tells Int, Float, String or Object
  Eq, Ne, Lt, Gt, Le, Ge,
  // calls: args are already converted to the parameter types and complete (defaults added)
  CallFunction,  // index into Program::functions
  CallCommand,   // index into Program::commands
  CallLibrary,   // index into Program::libraryFunctions
  FunctionAddress,  // index into Program::functions: a callback passed to a user library
  Abs, Sgn,      // Int or Float by `type`
  // objects
  New, First, Last,      // index = type
  After, Before,         // args[0] object
  ToHandle,              // args[0] object -> Int
  FromHandle,            // args[0] Int -> Object of type index
};

enum class Scope : uint8_t { Global, Local };

struct VarRef {
  Scope scope = Scope::Local;
  int32_t index = -1;  // into Program::globals or the function's locals
};

// Expressions live in the program's arena (Program::nodes).
struct Expr;
using ExprPtr = Expr*;

struct Expr {
  Op op = Op::ConstInt;
  // Filled in by the back end on first use: what evaluating the expression involves.
  mutable uint8_t codegenFlags = 0xFF;
  Type type;
  SourcePos pos;
  int32_t intValue = 0;
  float floatValue = 0;
  int32_t index = -1;
  VarRef var;
  Type operandType;  // comparisons
  ArenaList<Expr> args;

  bool isConstant() const { return op == Op::ConstInt || op == Op::ConstFloat || op == Op::ConstString || op == Op::ConstNull; }
};

enum class StmtOp : uint8_t {
  Eval,        // a: a call whose result (if any) is discarded
  Assign,      // a place := b (b already has the place's type)
  If,          // a condition (Int), body, elseBody
  While,       // a condition, body
  Repeat,      // body, then a condition (Until) or none (Forever)
  For,         // a variable (Var, Int or Float), b from, c to, d step (a constant), limit: hidden local; body
  ForEach,     // a variable (Var, Object), index = type, body
  Exit,        // leaves the innermost loop
  Goto,        // label
  Gosub,       // label (main program only)
  Return,      // a: value (absent in the main program: return from Gosub); falling off the end of a
               // function returns the zero of its result type
  Label,       // label
  End,         // ends the program
  Read,        // a place; the datum is converted to its type (Int, Float or String)
  Restore,     // index: record number in Program::data
  Dim,         // index = array, args = upper bounds (Int)
  Delete,      // a object
  DeleteEach,  // index = type
  Insert,      // a Before/After b (before tells which); both of one object type
};

struct Stmt {
  StmtOp op = StmtOp::Eval;
  SourcePos pos;
  ExprPtr a = nullptr, b = nullptr, c = nullptr, d = nullptr;
  std::vector<ExprPtr> args;
  std::vector<Stmt> body, elseBody;
  int32_t index = -1;
  int32_t label = -1;  // into the function's labels
  int32_t limit = -1;  // For: hidden local holding the evaluated limit
  bool before = false;
};

struct Variable {
  std::string name;  // as first written; "" for hidden temporaries
  Type type;
  SourcePos pos;
};

struct Function {
  std::string name;    // as declared; "" for the main program
  std::string linkName;  // "_f" + lower-case name; "__MAIN" for the main program
  Type result;         // Void for the main program
  int32_t paramCount = 0;   // the first locals are the parameters, in order
  std::vector<Variable> locals;
  std::vector<std::string> labels;
  std::vector<Stmt> body;
  SourcePos pos;
};

struct Global {
  Variable var;
  std::string linkName;  // "_v" + lower-case name
};

struct Array {
  std::string name;
  std::string linkName;  // "_a" + lower-case name
  Type element;          // Int, Float, String or Object
  int32_t dimensions = 0;
};

struct Field {
  std::string name;
  Type type;  // may be a vector
};

struct CustomType {
  std::string name;
  std::string linkName;  // "_t" + lower-case name
  std::vector<Field> fields;
};

struct Datum {
  enum Tag : uint8_t { Int = 1, Float = 2, Text = 4 } tag = Int;
  int32_t intValue = 0;
  float floatValue = 0;
  int32_t stringIndex = -1;  // Text: into Program::strings
};

struct Command {
  std::string signature;  // as registered
  std::string linkName;   // from the signature's link-name rule
};

struct Library {
  std::string fileName;  // as the declarations file names it
  std::vector<int32_t> functions;  // into Program::libraryFunctions
};

struct LibraryFunction {
  std::string signature;  // in the registry's notation
  std::string exportName; // the name the library exports
  std::string slotName;   // "_f" + lower-case name: the module slot the call goes through
};

struct Program {
  std::unique_ptr<Arena> nodes = std::make_unique<Arena>();  // holds every Expr
  std::vector<CustomType> types;
  std::vector<Global> globals;
  std::vector<Array> arrays;
  std::vector<Function> functions;  // [0] is the main program
  std::vector<std::string> strings;  // texts of string constants and data
  std::vector<Datum> data;           // in source order; the end record is the back end's
  std::vector<Command> commands;     // the commands the program calls
  std::vector<Library> libraries;
  std::vector<LibraryFunction> libraryFunctions;
};

// A readable dump of the program, one statement per line, used by tests and by the driver's
// IR listing. Expressions print as (op type args...).
std::string dump(const Program& program);

}  // namespace qbc::ir
