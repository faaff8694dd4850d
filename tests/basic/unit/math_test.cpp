// The math commands and the arithmetic internals, through their registered addresses
// where compiled code calls them so.
#include <cmath>
#include <limits>

#include "basic/arithmetic.h"
#include "runtime_test_support.h"

namespace qd {
namespace {

using test::linkedSymbol;
using test::runtimeErrorOf;

using FloatFn = float(float);

// Each command is looked up by its signature in the math link table, and the fixture resolves
// these four for every test.
class MathCommands : public test::RuntimeTest {
 protected:
  float (*rnd)(float, float) = linkedSymbol<float(float, float)>(commands::math::link, "#Rnd#from#to=0");
  int (*rand)(int, int) = linkedSymbol<int(int, int)>(commands::math::link, "%Rand%from%to=1");
  void (*seedRnd)(int) = linkedSymbol<void(int)>(commands::math::link, "SeedRnd%seed");
  int (*rndSeed)() = linkedSymbol<int()>(commands::math::link, "%RndSeed");
};

// The generator from its start state 4660: the state after each step, and the
// fraction (2 × low 16 bits + 1) / 131072 that Rnd(0, 1) returns.
TEST_F(MathCommands, GeneratorFollowsItsSequenceFromTheStartState) {
  // Worked step: 224942860 mod 65536 = 23308, and 2 × 23308 + 1 = 46617, the first numerator. An
  // odd numerator over 131072 keeps every value strictly between 0 and 1.
  const std::pair<int, int> steps[20] = {
      {224942860, 46617},  {539475828, 98025},  {650989866, 41557},  {1951098782, 53053}, {1446483090, 76069},
      {2049422479, 92447}, {1690801107, 75687}, {1544231762, 13989}, {306512485, 1227},   {1649319252, 80553},
      {628368061, 17787},  {895642303, 54655},  {408826709, 26283},  {1246837856, 30913}, {733456154, 85557},
      {1246605292, 90073}, {244777545, 1171},   {201848901, 127115}, {314993732, 55433},  {878216612, 68425},
  };
  // The test expects the start state, so nothing before this line may draw from or seed the
  // generator.
  EXPECT_EQ(rndSeed(), 4660);
  for (auto [state, numerator] : steps) {
    EXPECT_EQ(rnd(0.0f, 1.0f), float(numerator) / 131072.0f);
    EXPECT_EQ(rndSeed(), state);
  }
}

TEST_F(MathCommands, RndScalesIntoItsRange) {
  seedRnd(99);
  for (int i = 0; i < 1000; ++i) {
    float value = rnd(-3.0f, 5.0f);
    // The strict bounds hold because the fraction is never exactly 0 or 1.
    EXPECT_GT(value, -3.0f);
    EXPECT_LT(value, 5.0f);
  }
  seedRnd(7);
  float withOneArgument = rnd(10.0f, 0.0f);  // Rnd(10): from 10 toward the default 0
  seedRnd(7);
  // The same seed gives the same fraction. The result runs from the first argument toward the
  // second, so Rnd(10, 0) equals 10 minus Rnd(0, 10).
  EXPECT_EQ(withOneArgument, 10.0f - rnd(0.0f, 10.0f));
}

TEST_F(MathCommands, RandCoversItsRangeWhicheverWayItIsGiven) {
  // Both orders of the bounds must cover all six faces within 600 draws from seed 12345.
  for (auto [from, to] : {std::pair{1, 6}, std::pair{6, 1}}) {
    seedRnd(12345);
    bool seen[7] = {};
    for (int i = 0; i < 600; ++i) {
      int value = rand(from, to);
      ASSERT_TRUE(value >= 1 && value <= 6) << value;
      seen[value] = true;
    }
    for (int face = 1; face <= 6; ++face) EXPECT_TRUE(seen[face]) << face;
  }
  const int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
  for (int i = 0; i < 100; ++i) {
    int value = rand(lowest, highest);  // a span wider than 32 bits
    EXPECT_TRUE(value >= lowest && value <= highest);
  }
  // Equal bounds leave only that one value.
  EXPECT_EQ(rand(5, 5), 5);
}

TEST_F(MathCommands, SeedKeepsTheStateInsideTheGeneratorsRange) {
  // Seeds 0, INT_MIN, -1 and INT_MAX all land on state 1, 42 is kept, and -42 becomes 2147483606.
  const std::pair<int, int> seeds[] = {
      {0, 1}, {-2147483647 - 1, 1}, {-1, 1}, {2147483647, 1}, {42, 42}, {-42, 2147483606},
  };
  for (auto [seed, state] : seeds) {
    seedRnd(seed);
    EXPECT_EQ(rndSeed(), state) << seed;
  }
  // No seed leaves the generator stuck on one value.
  seedRnd(2147483647);
  float first = rnd(0.0f, 1.0f);
  // From state 1, two successive draws must differ.
  EXPECT_NE(rnd(0.0f, 1.0f), first);
}

TEST_F(MathCommands, TrigonometryWorksInDegrees) {
  auto sin = linkedSymbol<FloatFn>(commands::math::link, "#Sin#degrees");
  auto cos = linkedSymbol<FloatFn>(commands::math::link, "#Cos#degrees");
  auto tan = linkedSymbol<FloatFn>(commands::math::link, "#Tan#degrees");
  auto asin = linkedSymbol<FloatFn>(commands::math::link, "#ASin#float");
  auto acos = linkedSymbol<FloatFn>(commands::math::link, "#ACos#float");
  auto atan = linkedSymbol<FloatFn>(commands::math::link, "#ATan#float");
  // Arguments are ordered as in atan2(y, x). (-1, -1) lies in the third quadrant at -135 degrees,
  // and (0, -1) gives 180.
  auto atan2 = linkedSymbol<float(float, float)>(commands::math::link, "#ATan2#floata#floatb");
  EXPECT_EQ(sin(90.0f), 1.0f);
  EXPECT_NEAR(cos(60.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(tan(45.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(asin(1.0f), 90.0f, 1e-4f);
  EXPECT_NEAR(acos(-1.0f), 180.0f, 1e-4f);
  EXPECT_NEAR(atan(1.0f), 45.0f, 1e-4f);
  EXPECT_NEAR(atan2(-1.0f, -1.0f), -135.0f, 1e-4f);
  EXPECT_NEAR(atan2(0.0f, -1.0f), 180.0f, 1e-4f);
}

TEST_F(MathCommands, RoundingRootsAndLogarithms) {
  // Floor and Ceil round toward minus and plus infinity, so -1.5 goes to -2 and to -1.
  const std::tuple<const char*, float, float> cases[] = {
      {"#Sqr#float", 2.25f, 1.5f},   {"#Floor#float", -1.5f, -2.0f}, {"#Ceil#float", -1.5f, -1.0f},
      {"#Floor#float", 2.5f, 2.0f},  {"#Ceil#float", 2.1f, 3.0f},    {"#Exp#float", 0.0f, 1.0f},
      {"#Log#float", 1.0f, 0.0f},    {"#Log10#float", 1000.0f, 3.0f},
  };
  for (auto [signature, argument, result] : cases) EXPECT_EQ(linkedSymbol<FloatFn>(commands::math::link, signature)(argument), result) << signature;
  // A negative argument to Sqr yields NaN, not a runtime error.
  EXPECT_TRUE(std::isnan(linkedSymbol<FloatFn>(commands::math::link, "#Sqr#float")(-1.0f)));
}

TEST(Arithmetic, IntegerInternals) {
  const int lowest = std::numeric_limits<int>::min();
  EXPECT_EQ(qdAbs(-5), 5);
  // Negating INT_MIN wraps back to INT_MIN, so Abs returns it unchanged while Sgn still reports
  // -1.
  EXPECT_EQ(qdAbs(lowest), lowest);
  EXPECT_EQ(qdSgn(-9), -1);
  EXPECT_EQ(qdSgn(0), 0);
  EXPECT_EQ(qdSgn(lowest), -1);
  // The remainder takes the dividend's sign: -7 mod 3 = -1 and 7 mod -3 = 1. INT_MIN mod -1 gives
  // 0 instead of faulting, and INT_MIN mod 7 = -2 because 7 × -306783378 = -2147483646.
  const std::tuple<int, int, int> remainders[] = {{7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {-7, -3, -1}, {lowest, -1, 0}, {lowest, 7, -2}};
  for (auto [a, b, r] : remainders) EXPECT_EQ(qdMod(a, b), r) << a << " mod " << b;
  EXPECT_EQ(test::runtimeErrorOf([] { qdMod(1, 0); }), "Integer divide by zero");
}

TEST(Arithmetic, FloatInternals) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(qdFAbs(-2.5f), 2.5f);
  EXPECT_EQ(qdFSgn(0.1f), 1.0f);
  EXPECT_EQ(qdFSgn(0.0f), 0.0f);
  // Both zeros give sign 0 and NaN gives -1. FMod, like the integer remainder, follows the
  // dividend's sign.
  EXPECT_EQ(qdFSgn(-0.0f), 0.0f);
  EXPECT_EQ(qdFSgn(-3.0f), -1.0f);
  EXPECT_EQ(qdFSgn(nan), -1.0f);
  EXPECT_EQ(qdFMod(-7.5f, 2.0f), -1.5f);
  EXPECT_EQ(qdFMod(7.5f, -2.0f), 1.5f);
  EXPECT_EQ(qdFPow(2.0f, 10.0f), 1024.0f);
  EXPECT_EQ(qdFPow(9.0f, 0.5f), 3.0f);
}

}  // namespace
}  // namespace qd
