// Release builds put the body of a small function in place of a call: a leaf function
// (one that calls no function of the program) wherever it is called, and a small function
// that calls itself one level deep into its own body, where the inner calls stay calls
// (each behind the function's guard, when it starts with one: see inline_calls.cpp).
// A call is replaced only where it is the first thing its statement evaluates, so that
// every side effect keeps its order.
#pragma once

#include "ir.h"

namespace qbc {

void inlineCalls(ir::Program& program);

}  // namespace qbc
