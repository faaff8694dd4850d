// The math module's commands: trigonometry in degrees, logarithms, rounding, and the
// random-number generator. Everything is computed in single precision.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/errors.h"
#include "core/registry.h"

namespace qd::commands::math {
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

float Sin(float degrees) { return std::sin(degrees * kRadiansPerDegree); }
float Cos(float degrees) { return std::cos(degrees * kRadiansPerDegree); }
float Tan(float degrees) { return std::tan(degrees * kRadiansPerDegree); }
float ASin(float x) { return std::asin(x) * kDegreesPerRadian; }
float ACos(float x) { return std::acos(x) * kDegreesPerRadian; }
float ATan(float x) { return std::atan2(x, 1.0f) * kDegreesPerRadian; }
float ATan2(float y, float x) { return std::atan2(y, x) * kDegreesPerRadian; }
float Sqr(float x) { return std::sqrt(x); }
float Floor(float x) { return std::floor(x); }
float Ceil(float x) { return std::ceil(x); }
float Exp(float x) { return std::exp(x); }
float Log(float x) { return std::log(x); }
float Log10(float x) { return std::log10(x); }

float Rnd(float from, float to) { return from + nextFraction() * (to - from); }

int Rand(int from, int to) {
  int64_t lo = std::min(from, to), hi = std::max(from, to);
  // The span is taken in 64 bits: the full integer range does not fit in 32.
  float span = float(hi - lo + 1);
  return int(lo + int64_t(nextFraction() * span));
}

void SeedRnd(int seed) {
  randomState = seed & 0x7FFFFFFF;
  // 0 and 2^31-1 are fixed points of the step; either would repeat one value forever.
  if (randomState == 0 || randomState == 0x7FFFFFFF) randomState = 1;
}

int RndSeed() { return randomState; }

const SymbolEntry kMathSymbols[] = {
    {"#Sin#degrees", QD_COMMAND(Sin)},
    {"#Cos#degrees", QD_COMMAND(Cos)},
    {"#Tan#degrees", QD_COMMAND(Tan)},
    {"#ASin#float", QD_COMMAND(ASin)},
    {"#ACos#float", QD_COMMAND(ACos)},
    {"#ATan#float", QD_COMMAND(ATan)},
    {"#ATan2#floata#floatb", QD_COMMAND(ATan2)},
    {"#Sqr#float", QD_COMMAND(Sqr)},
    {"#Floor#float", QD_COMMAND(Floor)},
    {"#Ceil#float", QD_COMMAND(Ceil)},
    {"#Exp#float", QD_COMMAND(Exp)},
    {"#Log#float", QD_COMMAND(Log)},
    {"#Log10#float", QD_COMMAND(Log10)},
    {"#Rnd#from#to=0", QD_COMMAND(Rnd)},
    {"%Rand%from%to=1", QD_COMMAND(Rand)},
    {"SeedRnd%seed", QD_COMMAND(SeedRnd)},
    {"%RndSeed", QD_COMMAND(RndSeed)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kMathSymbols); }

bool create() {
  randomState = 4660;
  return true;
}

void destroy() {}

}  // namespace qd::commands::math
