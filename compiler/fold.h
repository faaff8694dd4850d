// Constant folding of IR expressions: the same 32-bit wrapping integer and single-precision
// float arithmetic, conversions and comparisons that the compiled code performs at run time.
#pragma once

#include <string>
#include <vector>

#include "ir.h"

namespace qbc {

// When every operand of `e` is a constant and the operation can be computed at compile
// time, returns the constant result (string results are added to `strings`); otherwise
// returns `e` unchanged. Sets *error (and returns `e`) for an integer division by zero.
ir::ExprPtr fold(ir::ExprPtr e, std::vector<std::string>& strings, std::string* error);

// The integer a float converts to: rounded to nearest, ties to even; NaN and values out of
// range give -2147483648, as the processor's conversion does.
int32_t floatToInt(float value);

}  // namespace qbc
