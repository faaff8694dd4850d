// Parser tests. Operator precedence is read back through constant folding (each
// expression folds to one number); statement forms through the IR they produce.
#include <gtest/gtest.h>

#include "fixture.h"

namespace qbc::test {
namespace {

struct FoldCase {
  const char* expression;
  const char* value;  // as the IR dump prints it
};

class Precedence : public testing::TestWithParam<FoldCase> {};

TEST_P(Precedence, FoldsAsGrouped) {
  Compiled c = compile(std::string("x# = 0\nv = ") + GetParam().expression + "\n");
  ASSERT_EQ(c.errors, "") << GetParam().expression;
  EXPECT_NE(c.ir.find(std::string("assign v ") + GetParam().value + "\n"), std::string::npos) << GetParam().expression << "\n" << c.ir;
}

INSTANTIATE_TEST_SUITE_P(Parser, Precedence, testing::Values(
    FoldCase{"2 + 3 * 4", "14"},
    FoldCase{"(2 + 3) * 4", "20"},
    FoldCase{"10 - 2 - 3", "5"},
    FoldCase{"100 / 10 / 5", "2"},
    FoldCase{"-2 ^ 2", "-4"},             // ^ binds tighter than unary minus
    FoldCase{"Int(2 ^ -1 * 10)", "5"},    // a sign is allowed in an exponent
    FoldCase{"Int(2 ^ 3 ^ 2)", "64"},     // ^ groups to the left
    FoldCase{"7 Mod 3 * 2", "2"},
    FoldCase{"2 Shl 3 + 1", "17"},        // shifts bind like *
    FoldCase{"1 + 2 = 3", "1"},
    FoldCase{"Not 1 = 2", "1"},           // Not takes the whole comparison
    FoldCase{"1 Or 2 And 4", "0"},        // And, Or, Xor: one level, left to right
    FoldCase{"3 > 2 And 2 > 1", "1"},
    FoldCase{"- - 3", "3"}));

struct ShapeCase {
  const char* source;
  const char* ir;  // a piece of the IR dump that shows how the statement was read
};

class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, ParseAs) {
  Compiled c = compile(GetParam().source);
  ASSERT_EQ(c.errors, "") << GetParam().source;
  EXPECT_NE(c.ir.find(GetParam().ir), std::string::npos) << GetParam().source << "\n--- got:\n" << c.ir;
}

INSTANTIATE_TEST_SUITE_P(Parser, Shapes, testing::Values(
    // one-line If with Else, and a nested one-line If taking the Else
    ShapeCase{"If a Then b = 1 : c = 2 Else b = 3\n", "  if a\n    assign b 1\n    assign c 2\n  else\n    assign b 3\n  endif\n"},
    ShapeCase{"If a Then If b Then c = 1 Else c = 2\n", "  if a\n    if b\n      assign c 1\n    else\n      assign c 2\n    endif\n  endif\n"},
    // block If with ElseIf, Else If and End If
    ShapeCase{"If a\n b = 1\nElseIf a = 2\n b = 2\nElse If a = 3 Then\n b = 3\nElse\n b = 4\nEnd If\n",
              "  if a\n    assign b 1\n  else\n    if (eq.int a 2)\n      assign b 2\n    else\n      if (eq.int a 3)\n        assign b 3\n      else\n        assign b 4\n"},
    // statement calls: parentheses around all the arguments, or a first argument in parentheses
    ShapeCase{"Color(1, 2, 3)\n", "eval (command _fcolor 1 2 3)"},
    ShapeCase{"Color (1 + 1) * 2, 2, 3\n", "eval (command _fcolor 4 2 3)"},
    ShapeCase{"Print\n", "eval (command _fprint \"\")"},
    // assignment targets with postfix chains
    ShapeCase{"Type T\nField v[3], o.T\nEnd Type\nt.T = New T\nt\\o\\v[2] = 5\n", "assign (elem (field v (field o t)) 2) 5"},
    ShapeCase{"Dim a(3, 4)\na(1, 2) = 7\n", "assign (array a 1 2) 7"},
    ShapeCase{"Repeat\n x = x + 1\nUntil x > 3\nRepeat\nForever\n", "  repeat\n    assign x (add.int x 1)\n  until (gt.int x 3)\n  repeat\n  forever\n"},
    ShapeCase{"While x < 3 : x = x + 1 : Wend\n", "  while (lt.int x 3)\n    assign x (add.int x 1)\n  wend\n"},
    ShapeCase{".top\nGoto top\nGosub top\nReturn\nEnd\n", "  label top\n  goto top\n  gosub top\n  return\n  end\n"}));

}  // namespace
}  // namespace qbc::test
