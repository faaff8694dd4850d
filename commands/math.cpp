// The math module's commands: trigonometry in degrees, logarithms, rounding, and the
// random-number generator. Everything is computed in single precision.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/errors.h"
#include "core/registry.h"

namespace qd {
namespace {

constexpr float kRadiansPerDegree = 0.0174532924f;
constexpr float kDegreesPerRadian = 57.2957802f;

// The generator's state: 4660 at the start of every run, within 1 .. 2^31-2 afterwards.
int32_t randomState = 4660;

// One step of the minimal-standard generator (Schrage's method keeps it in 32 bits);
// the fraction 0 < f < 1 comes from the state's low 16 bits.
float nextFraction() {
  randomState = 48271 * (randomState % 44488) - 3399 * (randomState / 44488);
  if (randomState < 0) randomState += 2147483647;
  return float(randomState & 0xFFFF) / 65536.0f + 1.0f / 131072.0f;
}

float bbSin(float degrees) { return std::sin(degrees * kRadiansPerDegree); }
float bbCos(float degrees) { return std::cos(degrees * kRadiansPerDegree); }
float bbTan(float degrees) { return std::tan(degrees * kRadiansPerDegree); }
float bbASin(float x) { return std::asin(x) * kDegreesPerRadian; }
float bbACos(float x) { return std::acos(x) * kDegreesPerRadian; }
float bbATan(float x) { return std::atan2(x, 1.0f) * kDegreesPerRadian; }
float bbATan2(float y, float x) { return std::atan2(y, x) * kDegreesPerRadian; }
float bbSqr(float x) { return std::sqrt(x); }
float bbFloor(float x) { return std::floor(x); }
float bbCeil(float x) { return std::ceil(x); }
float bbExp(float x) { return std::exp(x); }
float bbLog(float x) { return std::log(x); }
float bbLog10(float x) { return std::log10(x); }

float bbRnd(float from, float to) { return from + nextFraction() * (to - from); }

int bbRand(int from, int to) {
  int64_t lo = std::min(from, to), hi = std::max(from, to);
  // The span is taken in 64 bits: the full integer range does not fit in 32.
  float span = float(hi - lo + 1);
  return int(lo + int64_t(nextFraction() * span));
}

void bbSeedRnd(int seed) {
  randomState = seed & 0x7FFFFFFF;
  // 0 and 2^31-1 are fixed points of the step; either would repeat one value forever.
  if (randomState == 0 || randomState == 0x7FFFFFFF) randomState = 1;
}

int bbRndSeed() { return randomState; }

const SymbolEntry kMathSymbols[] = {
    {"#Sin#degrees", QD_COMMAND(bbSin)},
    {"#Cos#degrees", QD_COMMAND(bbCos)},
    {"#Tan#degrees", QD_COMMAND(bbTan)},
    {"#ASin#float", QD_COMMAND(bbASin)},
    {"#ACos#float", QD_COMMAND(bbACos)},
    {"#ATan#float", QD_COMMAND(bbATan)},
    {"#ATan2#floata#floatb", QD_COMMAND(bbATan2)},
    {"#Sqr#float", QD_COMMAND(bbSqr)},
    {"#Floor#float", QD_COMMAND(bbFloor)},
    {"#Ceil#float", QD_COMMAND(bbCeil)},
    {"#Exp#float", QD_COMMAND(bbExp)},
    {"#Log#float", QD_COMMAND(bbLog)},
    {"#Log10#float", QD_COMMAND(bbLog10)},
    {"#Rnd#from#to=0", QD_COMMAND(bbRnd)},
    {"%Rand%from%to=1", QD_COMMAND(bbRand)},
    {"SeedRnd%seed", QD_COMMAND(bbSeedRnd)},
    {"%RndSeed", QD_COMMAND(bbRndSeed)},
};

}  // namespace
}  // namespace qd

void math_link(qd::RegisterFn reg) { qd::registerTable(reg, qd::kMathSymbols); }

bool math_create() {
  qd::randomState = 4660;
  return true;
}

void math_destroy() {}
