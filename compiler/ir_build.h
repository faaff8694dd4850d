// Making IR for the passes that rewrite a function's body (tail calls, inlining): new
// nodes in the program's arena, hidden locals, and the statements they need.
#pragma once

#include <utility>

#include "ir.h"
#include "ir_walk.h"

namespace qbc::ir {

inline bool plainNumber(const Type& t) { return t.isScalar() && (t.kind == Type::Int || t.kind == Type::Float); }

// An operand that may be evaluated before a call instead of after it: it reads only
// constants and locals (which no call can change) and calls nothing but pure operations
// of the runtime, and makes no check. movableNode() tells it of one node, its operands aside.
inline bool movableNode(const Expr& e) {
  switch (e.op) {
    case Op::ConstInt: case Op::ConstFloat: case Op::Add: case Op::Sub: case Op::Mul: case Op::Neg:
    case Op::Shl: case Op::Shr: case Op::Sar: case Op::And: case Op::Or: case Op::Xor: case Op::LogicalNot:
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge:
    case Op::ConstString: case Op::Concat: case Op::Convert:
      return true;
    case Op::Var: return e.var.scope == Scope::Local;
    default: return false;
  }
}

inline bool movable(const Expr& root) {
  bool ok = true;
  forEachNode(root, [&](const Expr& e) { ok = ok && movableNode(e); });
  return ok;
}

// Builds nodes and statements for one function of a program.
class BodyBuilder {
 public:
  BodyBuilder(Program& program, Function& function) : p_(program), f_(function) {}

  int32_t newLocal(Type type) {
    f_.locals.push_back({"", type, f_.pos});
    return int32_t(f_.locals.size() - 1);
  }
  int32_t newLabel() {
    f_.labels.push_back(" l" + std::to_string(f_.labels.size()));  // no label of the program can hold a space
    return int32_t(f_.labels.size() - 1);
  }
  ExprPtr node(Op op, Type type, SourcePos pos) {
    ExprPtr e = p_.nodes->make<Expr>();
    e->op = op;
    e->type = type;
    e->pos = pos;
    return e;
  }
  ExprPtr var(int32_t local, SourcePos pos) {
    ExprPtr e = node(Op::Var, f_.locals[size_t(local)].type, pos);
    e->var = {Scope::Local, local};
    return e;
  }
  ExprPtr zero(Type type, SourcePos pos) { return node(type.kind == Type::Float ? Op::ConstFloat : Op::ConstInt, type, pos); }
  ExprPtr add(ExprPtr a, ExprPtr b) {
    ExprPtr e = node(Op::Add, Type{Type::Int}, b->pos);
    e->args.push_back(a, *p_.nodes);
    e->args.push_back(b, *p_.nodes);
    return e;
  }
  static Stmt assign(ExprPtr place, ExprPtr value) {
    Stmt s;
    s.op = StmtOp::Assign;
    s.pos = value->pos;
    s.a = place;
    s.b = value;
    return s;
  }
  static Stmt jump(StmtOp op, int32_t label, SourcePos pos) {  // Goto or Label
    Stmt s;
    s.op = op;
    s.pos = pos;
    s.label = label;
    return s;
  }

  Program& program() { return p_; }
  Function& function() { return f_; }

 private:
  Program& p_;
  Function& f_;
};

}  // namespace qbc::ir
