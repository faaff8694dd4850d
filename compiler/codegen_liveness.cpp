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

namespace {

// Assigned on every path so far (`done`: the bits); a path that cannot go on (after
// Return, End, Exit, Goto) has all of them.
class Assignments {
 public:
  Assignments(const ir::Function& function, const std::vector<int>& bits) : bits_(bits) {
    for (int bit : bits)
      if (bit >= 0) all_ |= 1u << bit;
    atLabel_.assign(function.labels.size(), all_);
  }

  // Runs the analysis over the body; false when it cannot (Gosub).
  bool run(const std::vector<Stmt>& body) {
    for (;;) {
      jumps_.assign(atLabel_.size(), all_);
      uint32_t done = 0;
      if (!block(body, done)) return false;
      if (jumps_ == atLabel_) return true;
      atLabel_ = jumps_;
    }
  }
  uint32_t readEarly() const { return readEarly_; }
  uint32_t all() const { return all_; }

 private:
  void reads(const Expr* e, uint32_t done) {
    if (!e) return;
    ir::forEachNode(*e, [&](const Expr& x) {
      if (x.op == Op::Var && x.var.scope == ir::Scope::Local && bits_[size_t(x.var.index)] >= 0 &&
          !(done >> bits_[size_t(x.var.index)] & 1))
        readEarly_ |= 1u << bits_[size_t(x.var.index)];
    });
  }
  // What storing into `place` reads (an element's indices, a field's object), then the bit
  // it assigns, if any.
  uint32_t store(const Expr* place, uint32_t done) {
    if (place->op != Op::Var) {
      reads(place, done);
      return 0;
    }
    if (place->var.scope != ir::Scope::Local) return 0;
    int bit = bits_[size_t(place->var.index)];
    return bit >= 0 ? 1u << bit : 0;
  }
  uint32_t local(int32_t index) const {
    int bit = index >= 0 ? bits_[size_t(index)] : -1;
    return bit >= 0 ? 1u << bit : 0;
  }

  bool block(const std::vector<Stmt>& body, uint32_t& done) {
    for (const Stmt& s : body)
      if (!statement(s, done)) return false;
    return true;
  }

  bool statement(const Stmt& s, uint32_t& done) {
    if (++work_ > kMaxWork) return false;  // repeating nested loops far too often: give up
    switch (s.op) {
      case StmtOp::Assign:
        reads(s.b, done);
        done |= store(s.a, done);
        return true;
      case StmtOp::Read:
        done |= store(s.a, done);
        return true;
      case StmtOp::If: {
        reads(s.a, done);
        uint32_t then = done, otherwise = done;
        if (!block(s.body, then) || !block(s.elseBody, otherwise)) return false;
        done = then & otherwise;
        return true;
      }
      case StmtOp::While: case StmtOp::Repeat: case StmtOp::For: case StmtOp::ForEach: return loop(s, done);
      case StmtOp::Exit:
        if (!exits_.empty()) exits_.back() &= done;
        done = all_;
        return true;
      case StmtOp::Goto:
        jumps_[size_t(s.label)] &= done;
        done = all_;
        return true;
      case StmtOp::Label:
        done &= atLabel_[size_t(s.label)];
        return true;
      case StmtOp::Return:
        reads(s.a, done);
        done = all_;
        return true;
      case StmtOp::End:
        done = all_;
        return true;
      case StmtOp::Gosub: return false;
      default:
        for (const Expr* e : {s.a, s.b, s.c, s.d}) reads(e, done);
        for (const Expr* e : s.args) reads(e, done);
        return true;
    }
  }

  // A loop's head has what the way in brings and what each turn brings back; a turn
  // brings back at least as much as it started with unless a jump into the loop comes from
  // a path that assigned less, so the head is found by repeating until it holds.
  bool loop(const Stmt& s, uint32_t& done) {
    uint32_t in = done;
    if (s.op == StmtOp::For) {
      reads(s.b, in);
      in |= store(s.a, in);
      reads(s.c, in);
      in |= local(s.limit);
    } else if (s.op == StmtOp::ForEach) {
      in |= store(s.a, in);
    }
    uint32_t head = in;
    for (;;) {
      exits_.push_back(all_);
      uint32_t turn = head;
      if (s.op == StmtOp::While) reads(s.a, turn);
      if (!block(s.body, turn)) return false;
      if (s.op == StmtOp::Repeat && s.a) reads(s.a, turn);
      if (s.op == StmtOp::For) reads(s.a, turn);  // the step
      uint32_t exits = exits_.back();
      exits_.pop_back();
      uint32_t next = in & turn;
      if (next == head) {
        // Repeat leaves after its test (Forever only by Exit); the others at the head.
        uint32_t end = s.op == StmtOp::Repeat ? (s.a ? turn : all_) : head;
        done = end & exits;
        return true;
      }
      head = next;
    }
  }

  static constexpr int64_t kMaxWork = 1 << 22;
  const std::vector<int>& bits_;
  uint32_t all_ = 0, readEarly_ = 0;
  int64_t work_ = 0;
  std::vector<uint32_t> atLabel_, jumps_;  // assigned at each label: assumed, and brought by jumps
  std::vector<uint32_t> exits_;            // assigned at the Exits of each enclosing loop
};

}  // namespace

uint32_t readBeforeAssigned(const ir::Function& function, const std::vector<int>& bitOfLocal) {
  Assignments a(function, bitOfLocal);
  return a.run(function.body) ? a.readEarly() : a.all();
}

}  // namespace qbc::codegen
