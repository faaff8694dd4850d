// Tail calls of a function to itself, as jumps. Only functions whose locals are all plain
// integers and floats take part: jumping back must start a fresh call, which means the
// parameters take the new arguments and every other local is zero again, and strings and
// objects would also need releasing.
#include "tail_calls.h"

#include "ir_walk.h"

namespace qbc {
namespace {

using ir::Expr;
using ir::ExprPtr;
using ir::Op;
using ir::Stmt;
using ir::StmtOp;
using ir::Type;

bool plainNumber(const Type& t) { return t.isScalar() && (t.kind == Type::Int || t.kind == Type::Float); }

// An operand that may be evaluated before a call instead of after it: it reads only
// constants and locals (which no call can change) and makes no call and no check.
bool movable(const Expr& root) {
  bool ok = true;
  ir::forEachNode(root, [&](const Expr& e) {
    switch (e.op) {
      case Op::ConstInt: case Op::ConstFloat: case Op::Add: case Op::Sub: case Op::Mul: case Op::Neg:
      case Op::Shl: case Op::Shr: case Op::Sar: case Op::And: case Op::Or: case Op::Xor: case Op::LogicalNot:
      case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge:
        break;
      case Op::Var: ok = ok && e.var.scope == ir::Scope::Local; break;
      default: ok = false; break;
    }
  });
  return ok;
}

class TailCalls {
 public:
  TailCalls(ir::Program& program, int32_t index) : p_(program), f_(program.functions[size_t(index)]), index_(index) {}

  void run() {
    if (!plainNumber(f_.result)) return;
    for (const ir::Variable& v : f_.locals)
      if (!plainNumber(v.type)) return;
    bool found = false, accumulates = false;
    scan(f_.body, found, accumulates);
    if (!found) return;
    if (accumulates) acc_ = newLocal(Type{Type::Int});
    top_ = int32_t(f_.labels.size());
    f_.labels.push_back(" tail");  // no label of the program can hold a space
    std::vector<Stmt> body;
    body.push_back(label(f_.pos));
    rewrite(f_.body, body);
    if (acc_ >= 0) {  // falling off the end returns 0, and so acc + 0
      Stmt r;
      r.op = StmtOp::Return;
      r.pos = f_.pos;
      r.a = var(acc_, f_.pos);
      body.push_back(std::move(r));
    }
    f_.body = std::move(body);
  }

 private:
  bool isSelfCall(const Expr* e) const { return e && e->op == Op::CallFunction && e->index == index_; }

  // The part added to the accumulator before the jump, for `Return a + f(...)`; null for
  // `Return f(...)`. Sets *call to the call, or leaves it null for any other Return.
  const Expr* split(const Expr* value, const Expr** call) const {
    *call = nullptr;
    if (isSelfCall(value)) {
      *call = value;
      return nullptr;
    }
    if (!value || value->op != Op::Add || value->type.kind != Type::Int) return nullptr;
    if (isSelfCall(value->args[1])) {  // a is evaluated first either way
      *call = value->args[1];
      return value->args[0];
    }
    if (isSelfCall(value->args[0]) && movable(*value->args[1])) {
      *call = value->args[0];
      return value->args[1];
    }
    return nullptr;
  }

  void scan(const std::vector<Stmt>& body, bool& found, bool& accumulates) const {
    for (const Stmt& s : body) {
      if (s.op == StmtOp::Return) {
        const Expr* call;
        const Expr* addend = split(s.a, &call);
        found = found || call;
        accumulates = accumulates || addend;
      }
      scan(s.body, found, accumulates);
      scan(s.elseBody, found, accumulates);
    }
  }

  void rewrite(std::vector<Stmt>& body, std::vector<Stmt>& out) {
    for (Stmt& s : body) {
      if (s.op != StmtOp::Return) {
        std::vector<Stmt> inner, innerElse;
        rewrite(s.body, inner);
        rewrite(s.elseBody, innerElse);
        s.body = std::move(inner);
        s.elseBody = std::move(innerElse);
        out.push_back(std::move(s));
        continue;
      }
      const Expr* call;
      const Expr* addend = split(s.a, &call);
      if (!call) {
        if (acc_ >= 0) s.a = s.a ? add(var(acc_, s.pos), s.a) : var(acc_, s.pos);
        out.push_back(std::move(s));
        continue;
      }
      if (addend) out.push_back(assign(var(acc_, s.pos), add(var(acc_, s.pos), const_cast<Expr*>(addend))));
      jump(*call, s.pos, out);
    }
  }

  // The arguments in order into the parameters (through a temporary where a later
  // argument still reads the parameter), the other locals back to zero, and the jump.
  void jump(const Expr& call, SourcePos pos, std::vector<Stmt>& out) {
    size_t n = call.args.size();
    std::vector<int32_t> temps(n, -1);
    for (size_t i = 0; i < n; ++i) {
      ExprPtr arg = call.args[i];
      if (arg->op == Op::Var && arg->var.scope == ir::Scope::Local && arg->var.index == int32_t(i)) continue;
      bool readLater = false;
      for (size_t j = i + 1; j < n; ++j) readLater = readLater || reads(*call.args[j], int32_t(i));
      if (readLater) {
        temps[i] = newLocal(f_.locals[i].type);
        out.push_back(assign(var(temps[i], pos), arg));
      } else {
        out.push_back(assign(var(int32_t(i), pos), arg));
      }
    }
    for (size_t i = 0; i < n; ++i)
      if (temps[i] >= 0) out.push_back(assign(var(int32_t(i), pos), var(temps[i], pos)));
    for (int32_t k = f_.paramCount; k < int32_t(locals_); ++k)
      if (k != acc_) out.push_back(assign(var(k, pos), zero(f_.locals[size_t(k)].type, pos)));
    Stmt g;
    g.op = StmtOp::Goto;
    g.pos = pos;
    g.label = top_;
    out.push_back(std::move(g));
  }

  static bool reads(const Expr& e, int32_t local) {
    bool found = false;
    ir::forEachNode(e, [&](const Expr& x) {
      found = found || (x.op == Op::Var && x.var.scope == ir::Scope::Local && x.var.index == local);
    });
    return found;
  }

  int32_t newLocal(Type type) {
    f_.locals.push_back({"", type, f_.pos});
    return int32_t(f_.locals.size() - 1);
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
    e->var = {ir::Scope::Local, local};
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
  Stmt label(SourcePos pos) const {
    Stmt s;
    s.op = StmtOp::Label;
    s.pos = pos;
    s.label = top_;
    return s;
  }

  ir::Program& p_;
  ir::Function& f_;
  int32_t index_;
  size_t locals_ = f_.locals.size();  // the locals of the source; temporaries come after
  int32_t acc_ = -1, top_ = -1;
};

}  // namespace

void eliminateTailCalls(ir::Program& program) {
  for (size_t i = 1; i < program.functions.size(); ++i) TailCalls(program, int32_t(i)).run();
}

}  // namespace qbc
