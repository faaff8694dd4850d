// The arithmetic internals the compiler calls for operators it does not open-code.
#pragma once

#include <span>

#include "core/registry.h"

namespace qd {

// The internals below as the basic module registers them, by signature.
std::span<const SymbolEntry> arithmeticSymbols();

int qdAbs(int value);
int qdSgn(int value);
int qdMod(int dividend, int divisor);
float qdFAbs(float value);
float qdFSgn(float value);
float qdFMod(float dividend, float divisor);
float qdFPow(float base, float exponent);

}  // namespace qd
