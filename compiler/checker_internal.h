// The checker's state, shared by checker.cpp (declarations and statements) and
// checker_expr.cpp (expressions, conversions and calls). Private to the compiler.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "checker.h"

namespace qbc::checking {

using ir::ExprPtr;
using ir::Op;
using ir::Type;

// What a name tagged with an unknown type holds. Its one error was reported where the type
// was named; uses of it convert, compare, give fields and walk loops without more messages.
constexpr Type kUnknownObject{Type::Object, -1};
inline bool isUnknownObject(Type t) { return t.kind == Type::Object && t.typeIndex < 0; }

struct ConstInfo {
  const ast::VarDecl* decl = nullptr;
  int32_t function = -1;  // -1: program-wide
  enum State : uint8_t { Unresolved, Resolving, Done } state = Unresolved;
  ExprPtr value = nullptr;  // a constant expression once Done
};

struct FunctionInfo {
  ast::FunctionDef* def = nullptr;          // null for the main program
  std::vector<ExprPtr> defaults;            // per parameter: constant or null
  std::unordered_map<std::string, int32_t> locals;  // lower-case name -> local index
  std::unordered_map<std::string, ConstInfo> consts;
  std::unordered_map<std::string, int32_t> labels;
};

// A parameter as a call sees it, whatever is called.
struct Param {
  std::string name;
  Type type;
  const ir::Expr* defaultValue = nullptr;  // constant, or null when required
  ExprPtr ownedDefault = nullptr;          // defaults made from a signature's text
  bool callback = false;                   // takes a function of the program (user libraries)
};

class Checker {
 public:
  Checker(const CommandTable& commands, const std::vector<LibraryDecl>& libraries, Diagnostics& diags)
      : commands_(commands), libraries_(libraries), diags_(diags) {}

  ir::Program run(ast::Block& program);

  // ---- declarations and statements (checker.cpp) ----
 private:
  void declareTypes(const ast::Block& program);
  void declareFields();
  void declareLibraries();
  void declareFunction(ast::FunctionDef& def);
  void indexStatements(const ast::Block& program);
  void collectConsts(int32_t function);
  void collect(int32_t function);
  void declareGlobals(const ast::Stmt& s);
  void declareDim(const ast::DimDecl& d);
  void declareConst(const ast::VarDecl& d, int32_t function);
  void resolveSignatures();
  void collectLabels(int32_t function);
  void checkFunction(int32_t function, const ast::Block& body);

  void block(const ast::Block& in, std::vector<ir::Stmt>& out);
  void statement(const ast::Stmt& s, std::vector<ir::Stmt>& out);
  void localDeclaration(const ast::Stmt& s, std::vector<ir::Stmt>& out);
  void globalDeclaration(const ast::Stmt& s, std::vector<ir::Stmt>& out);
  void ifStatement(const ast::Stmt& s, size_t elseIf, std::vector<ir::Stmt>& out);
  void selectStatement(const ast::Stmt& s, std::vector<ir::Stmt>& out);
  void forStatement(const ast::Stmt& s, std::vector<ir::Stmt>& out);
  void forEachStatement(const ast::Stmt& s, std::vector<ir::Stmt>& out);
  void loopBody(const ast::Block& in, std::vector<ir::Stmt>& out);
  void dataStatement(const ast::Stmt& s);
  int32_t labelIndex(std::string_view name, SourcePos pos);
  void returnStatement(const ast::Stmt& s, std::vector<ir::Stmt>& out);

  // ---- expressions (checker_expr.cpp) ----
 public:
  ExprPtr value(const ast::Expr& e);                 // a scalar value
  ExprPtr place(const ast::Expr& e);                 // something assignable
  ExprPtr condition(const ast::Expr& e);             // Int, 0 false
  ExprPtr convert(ExprPtr e, Type to, SourcePos pos);
  ExprPtr constant(const ast::Expr& e, Type to);     // folded at compile time, or an error
  ExprPtr call(std::string_view name, const ast::TypeTag& tag, const ast::ExprList& args, SourcePos pos,
               bool asStatement);
  ExprPtr compare(Op op, ExprPtr a, ExprPtr b, SourcePos pos);
  ExprPtr var(ir::VarRef ref, SourcePos pos);
  ExprPtr node(Op op, Type type, SourcePos pos);
  ExprPtr cloneConstant(const ir::Expr& c, SourcePos pos);
  Arena& nodes() { return *program_.nodes; }
  ExprPtr intConstant(int32_t value, SourcePos pos);
  ExprPtr zeroOf(Type type, SourcePos pos);
  Type tagType(const ast::TypeTag& tag, Type fallback);
  std::string typeName(Type type) const;
  ExprPtr folded(ExprPtr e);
  ExprPtr joined(ExprPtr e);  // Concat of two string constants
  int32_t newLocal(std::string_view name, Type type, SourcePos pos);
  void error(SourcePos pos, std::string message) { diags_.error(pos, std::move(message)); }

 private:
  ExprPtr expression(const ast::Expr& e);
  ExprPtr name(const ast::Expr& e);
  ExprPtr unary(const ast::Expr& e);
  ExprPtr binary(const ast::Expr& top);
  ExprPtr truth(ExprPtr v, SourcePos pos);  // an Int that is 0 when v is zero, "" or Null
  ExprPtr arithmetic(Op op, ExprPtr a, ExprPtr b, SourcePos pos, const char* spelling);
  ExprPtr integerOp(Op op, ExprPtr a, ExprPtr b, SourcePos pos, const char* spelling);
  ExprPtr field(const ast::Expr& e);
  bool namesArray(std::string_view text) const;
  ExprPtr index(const ast::Expr& e);
  ExprPtr objectOperand(const ast::Expr& e, const char* what);
  ExprPtr intrinsic(int which, const ast::ExprList& args, SourcePos pos);
  ExprPtr callbackArgument(const ast::Expr& arg);
  ExprPtr arguments(ExprPtr callNode, std::vector<Param>& params, const ast::ExprList& args, std::string_view name,
                    SourcePos pos);
  std::vector<Param> signatureParams(const qd::Signature& sig);
  ExprPtr constValue(ConstInfo& info, std::string_view name, SourcePos use);
  int32_t commandIndex(const CommandEntry& entry);
  bool checkTag(const ast::TypeTag& tag, Type actual, std::string_view name);
  int32_t findType(std::string_view name, SourcePos pos);

 public:
  const CommandTable& commands_;
  const std::vector<LibraryDecl>& libraries_;
  Diagnostics& diags_;
  ir::Program program_;
  std::vector<FunctionInfo> functions_;                      // parallel to program_.functions
  // The statements each function's body declares with, in source order (indexStatements).
  struct Declarations {
    std::vector<const ast::Stmt*> consts, variables, labels;  // Const; Global and Dim; labels
  };
  std::vector<Declarations> declarations_;                   // parallel to functions_
  std::unordered_map<std::string, int32_t> typeIndex_;
  std::vector<const ast::TypeDef*> typeDefs_;
  std::unordered_map<std::string, int32_t> functionIndex_;
  std::unordered_map<std::string, int32_t> globalIndex_;
  std::unordered_map<std::string, int32_t> arrayIndex_;
  std::unordered_map<std::string, int32_t> libraryIndex_;   // -> program_.libraryFunctions
  std::vector<qd::Signature> librarySignatures_;             // parallel to program_.libraryFunctions
  std::vector<std::vector<bool>> libraryCallbacks_;          // the same: which parameters are callbacks
  std::unordered_map<std::string, int32_t> commandIndex_;    // signature -> program_.commands
  std::unordered_map<std::string, ConstInfo> globalConsts_;
  std::map<const ast::Stmt*, int32_t> dataOffsets_;          // first record of each Data statement
  std::unordered_map<std::string, int32_t> mainLabelData_;   // label -> record number
  int32_t current_ = 0;        // function being checked
  int32_t constScope_ = -2;    // >= -1 while evaluating a constant: the function whose constants are visible
  int32_t loopDepth_ = 0;
  std::vector<bool> sharedStrings_;
  std::set<std::tuple<int32_t, int32_t, std::string>> unknownTypes_;  // file, line, name: reported  // string constants that named constants hand out
};

}  // namespace qbc::checking
