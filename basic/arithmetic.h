// The arithmetic internals the compiler calls for operators it does not open-code.
#pragma once

namespace qd {

int qdAbs(int value);
int qdSgn(int value);
int qdMod(int dividend, int divisor);
float qdFAbs(float value);
float qdFSgn(float value);
float qdFMod(float dividend, float divisor);
float qdFPow(float base, float exponent);

}  // namespace qd
