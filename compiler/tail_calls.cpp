// Tail calls of a function to itself, as jumps. Only functions whose locals are all plain
// integers and floats take part: jumping back must start a fresh call, which means the
// parameters take the new arguments and every other local is zero again, and strings and
// objects would also need releasing.
#include "tail_calls.h"

#include "ir_build.h"

namespace qbc {
namespace {

using ir::Expr;
using ir::ExprPtr;
using ir::Op;
using ir::Stmt;
using ir::StmtOp;
using ir::Type;

class TailCalls {
 public:
  TailCalls(ir::Program& program, int32_t index)
      : f_(program.functions[size_t(index)]), b_(program, f_), index_(index) {}

  void run() {
    if (!ir::plainNumber(f_.result)) return;
    for (const ir::Variable& v : f_.locals)
      if (!ir::plainNumber(v.type)) return;
    bool found = false, accumulates = false;
    scan(f_.body, found, accumulates);
    if (!found) return;
    if (accumulates) acc_ = b_.newLocal(Type{Type::Int});
    top_ = b_.newLabel();
    std::vector<Stmt> body;
    body.push_back(ir::BodyBuilder::jump(StmtOp::Label, top_, f_.pos));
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
    if (isSelfCall(value->args[0]) && ir::movable(*value->args[1])) {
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
        temps[i] = b_.newLocal(f_.locals[i].type);
        out.push_back(assign(var(temps[i], pos), arg));
      } else {
        out.push_back(assign(var(int32_t(i), pos), arg));
      }
    }
    for (size_t i = 0; i < n; ++i)
      if (temps[i] >= 0) out.push_back(assign(var(int32_t(i), pos), var(temps[i], pos)));
    for (int32_t k = f_.paramCount; k < int32_t(locals_); ++k)
      if (k != acc_) out.push_back(assign(var(k, pos), b_.zero(f_.locals[size_t(k)].type, pos)));
    out.push_back(ir::BodyBuilder::jump(StmtOp::Goto, top_, pos));
  }

  static bool reads(const Expr& e, int32_t local) {
    bool found = false;
    ir::forEachNode(e, [&](const Expr& x) {
      found = found || (x.op == Op::Var && x.var.scope == ir::Scope::Local && x.var.index == local);
    });
    return found;
  }

  ExprPtr var(int32_t local, SourcePos pos) { return b_.var(local, pos); }
  ExprPtr add(ExprPtr a, ExprPtr b) { return b_.add(a, b); }
  static Stmt assign(ExprPtr place, ExprPtr value) { return ir::BodyBuilder::assign(place, value); }

  ir::Function& f_;
  ir::BodyBuilder b_;
  int32_t index_;
  size_t locals_ = f_.locals.size();  // the locals of the source; temporaries come after
  int32_t acc_ = -1, top_ = -1;
};

}  // namespace

void eliminateTailCalls(ir::Program& program) {
  for (size_t i = 1; i < program.functions.size(); ++i) TailCalls(program, int32_t(i)).run();
}

}  // namespace qbc
