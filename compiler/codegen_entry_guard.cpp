// A function that opens with `If cond Then Return value`, both reading only its integer
// parameters, tests that guard at its entry, before it saves registers or builds a frame:
// the calls that take the early exit (the leaves of a recursion, which are most of its
// calls) cost a compare and a return. The guard stays in the body as well, where a tail
// call's jump meets it again.
#include "codegen_internal.h"
#include "ir_walk.h"

namespace qbc::codegen {

namespace {

constexpr int kArgGprs[] = {RDI, RSI, RDX, RCX, R8, R9};

// Integer arithmetic and comparisons of parameters, other locals (zero on entry) and
// constants: no call, no trap, no use of rcx or rdx beyond reading a parameter there, and
// only pool registers written.
bool guardable(const Expr& root, int32_t intParams, int32_t paramCount) {
  bool ok = true;
  ir::forEachNode(root, [&](const Expr& e) {
    switch (e.op) {
      case Op::ConstInt: case Op::Add: case Op::Sub: case Op::Mul: case Op::Neg: case Op::And: case Op::Or:
      case Op::Xor: case Op::LogicalNot: case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le:
      case Op::Ge:
        ok = ok && e.type.kind == Type::Int && (e.args.empty() || e.args[0]->type.kind == Type::Int);
        break;
      case Op::Var:
        ok = ok && e.var.scope == ir::Scope::Local && e.type.isScalar() && e.type.kind == Type::Int &&
             (e.var.index < intParams || e.var.index >= paramCount);
        break;
      default: ok = false; break;
    }
  });
  return ok;
}

}  // namespace

void FunctionGen::entryGuard() {
  if (debug() || index_ == 0 || f_.result.kind != Type::Int) return;
  // Only when every parameter before the last one read is an integer in its register.
  int32_t intParams = 0;
  while (intParams < f_.paramCount && intParams < int32_t(std::size(kArgGprs)) &&
         f_.locals[intParams].type.isScalar() && f_.locals[intParams].type.kind == Type::Int)
    ++intParams;
  const std::vector<Stmt>& body = f_.body;
  size_t first = !body.empty() && body[0].op == StmtOp::Label ? 1 : 0;  // a tail call's target
  if (first >= body.size()) return;
  const Stmt& s = body[first];
  if (s.op != StmtOp::If || !s.elseBody.empty() || s.body.size() != 1) return;
  const Stmt& r = s.body[0];
  if (r.op != StmtOp::Return || !r.a || !guardable(*s.a, intParams, f_.paramCount) ||
      !guardable(*r.a, intParams, f_.paramCount))
    return;
  if (intParams == int32_t(std::size(kArgGprs))) return;  // no register left for the zero

  // The parameters are read where they arrive; every other local is zero there, read from
  // the last argument register, which no parameter occupies.
  std::vector<Home> homes = homes_;
  for (int32_t i = 0; i < intParams; ++i) homes_[i] = Home{Home::Gpr, kArgGprs[i], 0};
  for (size_t i = size_t(f_.paramCount); i < homes_.size(); ++i) homes_[i] = Home{Home::Gpr, R9, 0};
  if (homes_.size() > size_t(f_.paramCount)) ins("xor r9d, r9d");
  std::string body_ = m_.newLabel();
  condJump(*s.a, false, body_, 0, 0);
  gen(*r.a, 0, 0);
  ins("ret");
  innerLabel(body_);
  homes_ = std::move(homes);
}

}  // namespace qbc::codegen
