// Inlining. A function qualifies when it is small and its locals, parameters and result
// are plain integers and floats: leaving it then releases nothing. Its body goes in
// front of the statement that called it, as a block of its own:
//   parameters := arguments (in order), its other locals := 0,
//   the body, where `Return v` stores v into a hidden result and jumps past the block,
//   result := 0 when the body may fall off its end,
// and the call becomes a read of the result. Its locals and labels become hidden locals
// and labels of the caller, fresh for every call replaced.
//
// In the copy of a self-recursive function, a call of itself stays a call; when the
// function starts with a guard, `If c Then Return v` of a few pure operations on its
// parameters, the guard is tested at the call instead (the arguments, pure as well, take
// the parameters' places and the other locals, zero on entry, become 0):
//   If c' Then statement with v' for the call Else statement
// so that the calls that would return at once are not made (in fib, most of them).
#include "inline_calls.h"

#include "ir_build.h"

namespace qbc {
namespace {

using ir::Expr;
using ir::ExprPtr;
using ir::Op;
using ir::Stmt;
using ir::StmtOp;

// Small: a few statements, each of a few operations.
constexpr int kMaxStatements = 10;
constexpr int kMaxNodes = 48;
// How deep in a statement's expression a call is looked for.
constexpr int kMaxDepth = 16;

enum class Kind : uint8_t { No, Leaf, SelfRecursive };

struct Census {
  int statements = 0, nodes = 0;
  bool callsOthers = false, callsItself = false;
};

void count(int32_t index, const std::vector<Stmt>& body, Census& c) {
  for (const Stmt& s : body) {
    ++c.statements;
    auto expr = [&](const Expr* root) {
      if (!root) return;
      ir::forEachNode(*root, [&](const Expr& e) {
        ++c.nodes;
        if (e.op == Op::CallFunction) (e.index == index ? c.callsItself : c.callsOthers) = true;
      });
    };
    for (const Expr* e : {s.a, s.b, s.c, s.d}) expr(e);
    for (const Expr* e : s.args) expr(e);
    if (s.op == StmtOp::Gosub || s.op == StmtOp::ForEach) c.callsOthers = true;  // never inlined
    count(index, s.body, c);
    count(index, s.elseBody, c);
  }
}

Kind kindOf(const ir::Program& p, int32_t index) {
  const ir::Function& f = p.functions[size_t(index)];
  if (index == 0 || !ir::plainNumber(f.result)) return Kind::No;
  for (const ir::Variable& v : f.locals)
    if (!ir::plainNumber(v.type)) return Kind::No;
  Census c;
  count(index, f.body, c);
  if (c.callsOthers || c.statements > kMaxStatements || c.nodes > kMaxNodes) return Kind::No;
  return c.callsItself ? Kind::SelfRecursive : Kind::Leaf;
}

// Whether an expression evaluates its operands left to right, before its own work: all
// but a vector element (whose first operand is a place, not a value).
bool evaluatesInOrder(const Expr& e) { return e.op != Op::VecElem; }

// The call a statement's expression makes before anything that a call could change or
// that could fail: what the block may then run ahead of the statement. Null if none;
// *movable then tells whether `e` itself could run after such a call. Calls deeper than
// a few levels are left alone (chains of operators nest as deep as they are long).
Expr* firstCall(Expr* e, int depth, bool* movable) {
  *movable = false;
  if (e->op == Op::CallFunction) return e;
  if (depth > kMaxDepth || !evaluatesInOrder(*e)) return nullptr;
  for (Expr* a : e->args) {
    bool runsAfter;
    if (Expr* call = firstCall(a, depth + 1, &runsAfter)) return call;
    if (!runsAfter) return nullptr;
  }
  *movable = ir::movableNode(*e);
  return nullptr;
}

// A pure operation that cannot fail: what a guard, its value and the arguments tested in
// its place may hold (locals aside, which the caller checks).
bool pureNode(const Expr& e) {
  return ir::movableNode(e) && ir::plainNumber(e.type) && (e.op != Op::Convert || ir::plainNumber(e.args[0]->type));
}

// Pure, and at most `limit` nodes.
bool pureAndSmall(const Expr& root, int limit) {
  int nodes = 0;
  bool ok = true;
  ir::forEachNode(root, [&](const Expr& e) { ok = ok && pureNode(e) && ++nodes <= limit; });
  return ok;
}

// Sizes of what a guard may be: each argument is evaluated once in the guard's test, in
// its value and in the call.
constexpr int kMaxGuardNodes = 12;
constexpr int kMaxArgumentNodes = 4;

class Inliner {
 public:
  Inliner(ir::Program& program, int32_t index, const std::vector<Kind>& kinds)
      : p_(program), index_(index), kinds_(kinds), b_(program, program.functions[size_t(index)]) {}

  void run() {
    ir::Function& f = b_.function();
    // The body as it is before any call in it is replaced: what a call of itself runs.
    if (kinds_[size_t(index_)] == Kind::SelfRecursive) {
      selfBody_ = f.body;
      selfLocals_ = f.locals;
      selfLabels_ = int32_t(f.labels.size());
      for (Stmt& s : selfBody_) deepCopy(s);
      findGuard();
    }
    f.body = statements(std::move(f.body));
  }

 private:
  std::vector<Stmt> statements(std::vector<Stmt> body) {
    std::vector<Stmt> out;
    out.reserve(body.size());
    for (Stmt& s : body) {
      s.body = statements(std::move(s.body));
      s.elseBody = statements(std::move(s.elseBody));
      while (Expr* call = site(s)) expand(*call, out);
      out.push_back(std::move(s));
    }
    return out;
  }

  // A call of the statement that may be replaced, if any.
  Expr* site(Stmt& s) const {
    Expr* root = nullptr;
    switch (s.op) {
      case StmtOp::Eval: case StmtOp::Return: case StmtOp::If: root = s.a; break;
      case StmtOp::Assign: root = ir::plainNumber(s.a->type) ? s.b : nullptr; break;  // the value goes first
      default: break;
    }
    bool movable;
    Expr* call = root ? firstCall(root, 0, &movable) : nullptr;
    if (!call) return nullptr;
    Kind k = kinds_[size_t(call->index)];
    bool self = call->index == index_;
    return (k == Kind::Leaf && !self) || (k == Kind::SelfRecursive && self) ? call : nullptr;
  }

  // The block for `call` onto `out`; the call becomes a read of its result.
  void expand(Expr& call, std::vector<Stmt>& out) {
    const ir::Function& callee = p_.functions[size_t(call.index)];
    bool self = call.index == index_;
    const std::vector<ir::Variable>& locals = self ? selfLocals_ : callee.locals;
    const std::vector<Stmt>& body = self ? selfBody_ : callee.body;
    int32_t labels = self ? selfLabels_ : int32_t(callee.labels.size());

    Map map;
    for (const ir::Variable& v : locals) map.locals.push_back(b_.newLocal(v.type));
    for (int32_t k = 0; k < labels; ++k) map.labels.push_back(b_.newLabel());
    map.result = b_.newLocal(callee.result);
    map.end = b_.newLabel();
    SourcePos pos = call.pos;
    for (size_t i = 0; i < locals.size(); ++i) {
      ExprPtr value = i < call.args.size() ? call.args[i] : b_.zero(locals[i].type, pos);
      Stmt s = ir::BodyBuilder::assign(b_.var(map.locals[i], pos), value);
      while (Expr* inner = site(s)) expand(*inner, out);  // calls among the arguments
      out.push_back(std::move(s));
    }
    bool endsInReturn = !body.empty() && body.back().op == StmtOp::Return;
    for (size_t k = 0; k < body.size(); ++k) copy(body[k], map, endsInReturn && k + 1 == body.size(), out);
    if (!endsInReturn) out.push_back(ir::BodyBuilder::assign(b_.var(map.result, pos), b_.zero(callee.result, pos)));
    if (map.jumped) out.push_back(ir::BodyBuilder::jump(StmtOp::Label, map.end, pos));

    ir::Type type = call.type;
    call = Expr{};
    call.op = Op::Var;
    call.type = type;
    call.pos = pos;
    call.var = {ir::Scope::Local, map.result};
  }

  struct Map {
    std::vector<int32_t> locals, labels;
    int32_t result = -1, end = -1;
    bool jumped = false;  // some Return jumps to `end`
  };

  void copy(const Stmt& s, Map& map, bool last, std::vector<Stmt>& out) {
    Stmt c = s;
    for (ExprPtr* e : {&c.a, &c.b, &c.c, &c.d})
      if (*e) *e = clone(**e, &map);
    for (ExprPtr& e : c.args) e = clone(*e, &map);
    if (c.op == StmtOp::Label || c.op == StmtOp::Goto) c.label = map.labels[size_t(c.label)];
    if (c.op == StmtOp::For) c.limit = map.locals[size_t(c.limit)];
    c.body.clear();
    c.elseBody.clear();
    for (const Stmt& inner : s.body) copy(inner, map, false, c.body);
    for (const Stmt& inner : s.elseBody) copy(inner, map, false, c.elseBody);
    if (c.op != StmtOp::Return) {
      emit(std::move(c), out);
      return;
    }
    emit(ir::BodyBuilder::assign(b_.var(map.result, c.pos), c.a), out);
    if (last) return;
    out.push_back(ir::BodyBuilder::jump(StmtOp::Goto, map.end, c.pos));
    map.jumped = true;
  }

  // The function's guard, if it starts with one (labels aside): `If c Then Return v`, both
  // pure and small, reading only locals.
  void findGuard() {
    for (const Stmt& s : selfBody_) {
      if (s.op == StmtOp::Label) continue;
      if (s.op == StmtOp::If && s.elseBody.empty() && s.body.size() == 1 && s.body[0].op == StmtOp::Return &&
          s.body[0].a && pureAndSmall(*s.a, kMaxGuardNodes) && pureAndSmall(*s.body[0].a, kMaxGuardNodes)) {
        guardTest_ = s.a;
        guardValue_ = s.body[0].a;
      }
      return;
    }
  }

  // A statement of a copy of the function's own body: with its guard tested at the call
  // of itself it makes, when it can be.
  void emit(Stmt s, std::vector<Stmt>& out) {
    bool movable;
    Expr* call = guardTest_ && s.op == StmtOp::Assign && ir::plainNumber(s.a->type) ? firstCall(s.b, 0, &movable) : nullptr;
    bool pureArgs = call && call->index == index_;
    if (pureArgs)
      for (const Expr* a : call->args) pureArgs = pureArgs && pureAndSmall(*a, kMaxArgumentNodes);
    if (!pureArgs) {
      out.push_back(std::move(s));
      return;
    }
    // The statement without the call: a copy in which the call's node holds the value.
    Stmt known = s;
    known.a = clone(*s.a, nullptr);
    known.b = clone(*s.b, nullptr);
    Expr* knownCall = firstCall(known.b, 0, &movable);
    ir::Type type = knownCall->type;
    *knownCall = *atCall(*guardValue_, *call);
    knownCall->type = type;
    Stmt peeled;
    peeled.op = StmtOp::If;
    peeled.pos = s.pos;
    peeled.a = atCall(*guardTest_, *call);
    peeled.body.push_back(std::move(known));
    peeled.elseBody.push_back(std::move(s));
    out.push_back(std::move(peeled));
  }

  // A guard's expression as the caller evaluates it: the parameters are the call's
  // arguments, the other locals 0 (as they are on entry), and a sum with 0 is its other
  // operand.
  ExprPtr atCall(const Expr& e, const Expr& call) {
    if (e.op == Op::Var) {
      int32_t local = e.var.index;
      if (local < int32_t(call.args.size())) return clone(*call.args[size_t(local)], nullptr);
      return b_.zero(e.type, e.pos);
    }
    ExprPtr c = p_.nodes->make<Expr>();
    *c = e;
    c->codegenFlags = 0xFF;
    c->args = {};
    for (const Expr* a : e.args) c->args.push_back(atCall(*a, call), *p_.nodes);
    if (c->op == Op::Add && c->type.kind == ir::Type::Int)
      for (int k = 0; k < 2; ++k)
        if (c->args[k]->op == Op::ConstInt && c->args[k]->intValue == 0) return c->args[1 - k];
    return c;
  }

  // A copy of the expression in the arena; with `map`, its locals renamed.
  ExprPtr clone(const Expr& e, const Map* map) {
    ExprPtr c = p_.nodes->make<Expr>();
    *c = e;
    c->codegenFlags = 0xFF;
    c->args = {};
    if (map && e.op == Op::Var && e.var.scope == ir::Scope::Local) c->var.index = map->locals[size_t(e.var.index)];
    for (const Expr* a : e.args) c->args.push_back(clone(*a, map), *p_.nodes);
    return c;
  }

  void deepCopy(Stmt& s) {
    for (ExprPtr* e : {&s.a, &s.b, &s.c, &s.d})
      if (*e) *e = clone(**e, nullptr);
    for (ExprPtr& e : s.args) e = clone(*e, nullptr);
    for (Stmt& inner : s.body) deepCopy(inner);
    for (Stmt& inner : s.elseBody) deepCopy(inner);
  }

  ir::Program& p_;
  int32_t index_;
  const std::vector<Kind>& kinds_;
  ir::BodyBuilder b_;
  std::vector<Stmt> selfBody_;
  std::vector<ir::Variable> selfLocals_;
  int32_t selfLabels_ = 0;
  const Expr* guardTest_ = nullptr;   // of the function's guard, if it has one
  const Expr* guardValue_ = nullptr;
};

}  // namespace

void inlineCalls(ir::Program& program) {
  std::vector<Kind> kinds;
  for (size_t i = 0; i < program.functions.size(); ++i) kinds.push_back(kindOf(program, int32_t(i)));
  for (size_t i = 0; i < program.functions.size(); ++i) Inliner(program, int32_t(i), kinds).run();
}

}  // namespace qbc
