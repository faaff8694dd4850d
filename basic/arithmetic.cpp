// Arithmetic internals, in 32-bit integers and single-precision floats.
#include "arithmetic.h"

#include <cmath>
#include <cstdint>

#include "core/errors.h"
#include "core/registry.h"

namespace qd {

int qdAbs(int value) {
  // Negated as unsigned so that the smallest integer stays itself without overflow.
  return value < 0 ? static_cast<int>(0u - static_cast<uint32_t>(value)) : value;
}

int qdSgn(int value) { return (value > 0) - (value < 0); }

int qdMod(int dividend, int divisor) {
  if (divisor == 0) raiseRuntimeError("Integer divide by zero");
  if (divisor == -1) return 0;  // the smallest integer divided by -1 would trap; the remainder is 0
  return dividend % divisor;
}

float qdFAbs(float value) { return std::fabs(value); }

float qdFSgn(float value) { return value > 0 ? 1.0f : value == 0 ? 0.0f : -1.0f; }

float qdFMod(float dividend, float divisor) { return std::fmod(dividend, divisor); }

float qdFPow(float base, float exponent) { return std::pow(base, exponent); }

// Registered by the basic module. The boundaries are instantiated here, next to the
// functions, so that each call inlines its function.
namespace {
const SymbolEntry kArithmeticSymbols[] = {
    {"_qdAbs", QD_COMMAND(qdAbs)},
    {"_qdSgn", QD_COMMAND(qdSgn)},
    {"_qdMod", QD_COMMAND(qdMod)},
    {"_qdFAbs", QD_COMMAND(qdFAbs)},
    {"_qdFSgn", QD_COMMAND(qdFSgn)},
    {"_qdFMod", QD_COMMAND(qdFMod)},
    {"_qdFPow", QD_COMMAND(qdFPow)},
};
}  // namespace

std::span<const SymbolEntry> arithmeticSymbols() { return kArithmeticSymbols; }

}  // namespace qd
