// Release builds turn a function's calls of itself in tail position into jumps back to
// its start: `Return f(...)`, and `Return a + f(...)` on integers with the sum carried in
// a hidden accumulator (wrapping addition is associative and commutative, so the result
// is the same). Deep recursion then needs no stack and no call.
#pragma once

#include "ir.h"

namespace qbc {

void eliminateTailCalls(ir::Program& program);

}  // namespace qbc
