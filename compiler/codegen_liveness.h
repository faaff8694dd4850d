// Which float locals held in registers must survive the calls a statement makes. No xmm
// register outlives a call, so the code generator saves such locals around every call;
// a local whose value is not read again before it is next assigned needs no saving.
//
// The analysis runs backwards over the structured statements (loops to a fixed point);
// a function with Goto, Gosub or labels is not structured, and there every local counts
// as live everywhere.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ir.h"

namespace qbc::codegen {

class FloatLiveness {
 public:
  // `bitOfLocal[i]`: the bit that stands for local i, or -1 for a local not followed.
  FloatLiveness(const ir::Function& function, const std::vector<int>& bitOfLocal);

  // The bits of the followed locals whose values the calls made by the code of `s` itself
  // (its expressions and loop control, not its nested statements) must keep.
  uint32_t across(const ir::Stmt& s) const;

 private:
  uint32_t block(const std::vector<ir::Stmt>& body, uint32_t out);
  uint32_t statement(const ir::Stmt& s, uint32_t out);
  uint32_t loop(const ir::Stmt& s, uint32_t out);
  uint32_t uses(const ir::Expr* e) const;
  uint32_t placeUses(const ir::Expr* place) const;  // what storing into `place` reads
  uint32_t defines(const ir::Expr* place) const;    // the followed local `place` is, if any
  uint32_t record(const ir::Stmt& s, uint32_t live) {
    across_[&s] = live;
    return live;
  }

  const std::vector<int>& bits_;
  uint32_t all_ = 0;
  bool structured_ = true;
  std::vector<uint32_t> exits_;  // live after each enclosing loop, innermost last
  std::unordered_map<const ir::Stmt*, uint32_t> across_;
};

// The followed locals that some path from the function's start may read before it
// assigns them: only these need the zero every local starts with (`bitOfLocal[i]`: the
// bit that stands for local i, or -1). A forward analysis of what is assigned on every
// path; labels take what every jump to them brings, found by repeating until nothing
// changes. A function with Gosub counts them all.
uint32_t readBeforeAssigned(const ir::Function& function, const std::vector<int>& bitOfLocal);

}  // namespace qbc::codegen
