// Arithmetic internals, in 32-bit integers and single-precision floats.
#include "arithmetic.h"

#include <cmath>
#include <cstdint>

#include "abi/internal_symbols.h"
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
    {abi::registeredName(abi::Internal::Abs), QD_COMMAND(qdAbs)},
    {abi::registeredName(abi::Internal::Sgn), QD_COMMAND(qdSgn)},
    {abi::registeredName(abi::Internal::Mod), QD_COMMAND(qdMod)},
    {abi::registeredName(abi::Internal::FAbs), QD_COMMAND(qdFAbs)},
    {abi::registeredName(abi::Internal::FSgn), QD_COMMAND(qdFSgn)},
    {abi::registeredName(abi::Internal::FMod), QD_COMMAND(qdFMod)},
    {abi::registeredName(abi::Internal::FPow), QD_COMMAND(qdFPow)},
};
}  // namespace

std::span<const SymbolEntry> arithmeticSymbols() { return kArithmeticSymbols; }

}  // namespace qd
