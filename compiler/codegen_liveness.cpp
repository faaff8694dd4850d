// Backward liveness of the float locals held in registers, over structured statements.
#include "codegen_liveness.h"

#include "ir_walk.h"

namespace qbc::codegen {

using ir::Expr;
using ir::Op;
using ir::Stmt;
using ir::StmtOp;

namespace {

bool unstructured(const std::vector<Stmt>& body) {
  for (const Stmt& s : body)
    if (s.op == StmtOp::Goto || s.op == StmtOp::Gosub || s.op == StmtOp::Label || unstructured(s.body) ||
        unstructured(s.elseBody))
      return true;
  return false;
}

}  // namespace

FloatLiveness::FloatLiveness(const ir::Function& function, const std::vector<int>& bitOfLocal) : bits_(bitOfLocal) {
  for (int bit : bitOfLocal)
    if (bit >= 0) all_ |= 1u << bit;
  structured_ = !unstructured(function.body);
  if (structured_ && all_) block(function.body, 0);
}

uint32_t FloatLiveness::across(const Stmt& s) const {
  if (!structured_) return all_;
  auto it = across_.find(&s);
  return it == across_.end() ? all_ : it->second;
}

uint32_t FloatLiveness::block(const std::vector<Stmt>& body, uint32_t out) {
  for (auto it = body.rbegin(); it != body.rend(); ++it) out = statement(*it, out);
  return out;
}

uint32_t FloatLiveness::uses(const Expr* e) const {
  if (!e) return 0;
  uint32_t u = 0;
  ir::forEachNode(*e, [&](const Expr& x) {
    if (x.op == Op::Var && x.var.scope == ir::Scope::Local && bits_[size_t(x.var.index)] >= 0)
      u |= 1u << bits_[size_t(x.var.index)];
  });
  return u;
}

uint32_t FloatLiveness::defines(const Expr* place) const {
  if (!place || place->op != Op::Var) return 0;
  return uses(place);
}

uint32_t FloatLiveness::placeUses(const Expr* place) const { return place && place->op == Op::Var ? 0 : uses(place); }

// Live before `s` from live after it (`out`); records what its own calls must keep, which
// for a simple statement is what its expressions read plus what is live after it but
// not assigned by it (the assignment comes after every call of the statement).
uint32_t FloatLiveness::statement(const Stmt& s, uint32_t out) {
  switch (s.op) {
    case StmtOp::Assign:
    case StmtOp::Read: {
      uint32_t in = (out & ~defines(s.a)) | placeUses(s.a) | uses(s.b);
      return record(s, in);
    }
    case StmtOp::Return: return record(s, uses(s.a));
    case StmtOp::End: return record(s, 0);
    case StmtOp::Exit: return record(s, exits_.empty() ? out : exits_.back());
    case StmtOp::If: {
      uint32_t in = block(s.body, out) | block(s.elseBody, out) | uses(s.a);
      return record(s, in);
    }
    case StmtOp::While: case StmtOp::Repeat: case StmtOp::For: case StmtOp::ForEach: return loop(s, out);
    default: {
      uint32_t in = out | uses(s.a) | uses(s.b) | uses(s.c) | uses(s.d);
      for (const auto& a : s.args) in |= uses(&*a);
      return record(s, in);
    }
  }
}

// A loop's head is live with what its test reads, what follows the loop and what the body
// needs, which in turn depends on the head: iterate until nothing changes (each round can
// only add bits, so this ends). The loop's own calls (test, bounds) keep all of it.
uint32_t FloatLiveness::loop(const Stmt& s, uint32_t out) {
  exits_.push_back(out);
  uint32_t head = 0, in = 0;
  for (uint32_t previous = ~0u; head != previous;) {
    previous = head;
    switch (s.op) {
      case StmtOp::While:  // test at the head, body back to the test
        head = uses(s.a) | out | block(s.body, head | uses(s.a) | out);
        in = head;
        break;
      case StmtOp::Repeat: {  // body first, then the test (none: Forever) back to the body
        uint32_t test = s.a ? uses(s.a) | out | head : head;
        head = block(s.body, test);
        in = head | test;
        break;
      }
      case StmtOp::For: {  // var = from; limit = to; test var against limit; body; var += step
        uint32_t var = defines(s.a);
        head = var | out | block(s.body, head | var);
        in = (head & ~var) | uses(s.b) | uses(s.c);
        break;
      }
      default:  // ForEach: the loop variable is an object
        head = out | block(s.body, head | out);
        in = head;
        break;
    }
  }
  exits_.pop_back();
  record(s, in | head | uses(s.b) | uses(s.c));
  return in;
}

}  // namespace qbc::codegen
