// Checker tests: each rule of the language as a small program and the IR it must give.
#include <gtest/gtest.h>

#include <sstream>

#include "fixture.h"

namespace qbc::test {
namespace {

// One rule of the language: a sentence naming it, which every failure message prints first, a
// whole program in the language, and the pieces its IR dump must contain.
struct RuleCase {
  const char* rule;
  const char* source;
  // Pieces are found in order, each one after the end of the previous match, so any text may lie
  // between them but their order is fixed; {"assign a 2\n", "assign b 4\n"} fails if b's line
  // comes first in the dump.
  std::vector<const char*> ir;  // pieces of the IR dump, in order
};

// Value-parameterised suite: each RuleCase listed in the instantiation below runs as a separate
// test.
class Rules : public testing::TestWithParam<RuleCase> {};

// A rule holds when its program compiles with empty error text and every expected piece is found
// in the IR dump, in sequence.
TEST_P(Rules, Hold) {
  const RuleCase& r = GetParam();
  Compiled c = compile(r.source);
  // ASSERT returns from the test on any error, so the IR of a program that failed to check is
  // never searched.
  ASSERT_EQ(c.errors, "") << r.rule;
  // Search position in the dump; it only moves forward, so a piece can never match text before or
  // overlapping the previous match.
  size_t at = 0;
  for (const char* piece : r.ir) {
    size_t found = c.ir.find(piece, at);
    // Stops at the first missing piece and prints the rule, that piece and the whole dump so the
    // mismatch can be seen directly.
    ASSERT_NE(found, std::string::npos) << r.rule << ": missing\n" << piece << "\n--- in:\n" << c.ir;
    // Moves past the whole match: if "assign a 14\n" (12 characters) is found at offset 10, the
    // next piece is searched for from offset 22.
    at = found + std::string(piece).size();
  }
}

// The expected pieces share some conventions. A trailing "#" marks a float constant. "::" marks a
// Global, and "$1" is a hidden local. Constant expressions appear already folded: 1000 / 70 gives
// 14 and -7 / 2 gives -3. A vector's declared number is its last index, so [3] gives int[4] and [N
// * 2] with N = 3 gives float[7]. Strings fold as well, so "n" + 1 gives "n1".
INSTANTIATE_TEST_SUITE_P(Checker, Rules, testing::Values(
    RuleCase{"undeclared names are locals of their function; Global is seen everywhere",
             "Global g\nx = 1\nFunction f()\n x = 2 : g = 3\nEnd Function\n",
             {"global g int\n", "main\n  locals: x:int\n  assign x 1\n", "function f() int\n  locals: x:int\n  assign x 2\n  assign ::g 3\n"}},
    RuleCase{"a Local shadows a Global inside a function",
             "Global g\nFunction f()\n Local g# = 1\n Return g\nEnd Function\n", {"assign g 1#", "return (conv.int g)"}},
    RuleCase{"integer / integer is an integer division truncating toward zero",
             "a = 1000 / 70 : b = -7 / 2 : c = a / b\n", {"assign a 14\n", "assign b -3\n", "assign c (div.int a b)"}},
    RuleCase{"a float operand makes the arithmetic float",
             "f# = 0.5 : i = 2 : g# = i + f : h# = 1 / 4.0\n", {"assign g (add.float (conv.float i) f)", "assign h 0.25#"}},
    RuleCase{"a float assigned to an integer rounds to nearest, ties to even",
             "a = 2.5 : b = 3.5 : c = -2.5 : d = 2.6 : f# = 1 : e = f\n",
             {"assign a 2\n", "assign b 4\n", "assign c -2\n", "assign d 3\n", "assign e (conv.int f)"}},
    RuleCase{"comparisons give 1 or 0", "a = 3 > 2 : b = 3 < 2 : c = \"abc\" < \"abd\" : d = 1.5 = 1.5\n",
             {"assign a 1\n", "assign b 0\n", "assign c 1\n", "assign d 1\n"}},
    RuleCase{"And, Or and Xor are bitwise on integers", "a = 6 And 3 : b = 6 Or 1 : c = 6 Xor 3 : d = x And y\n",
             {"assign a 2\n", "assign b 7\n", "assign c 5\n", "assign d (and x y)"}},
    RuleCase{"Not gives 1 for 0 and 0 for anything else", "a = Not 0 : b = Not 5 : c = Not x\n",
             {"assign a 1\n", "assign b 0\n", "assign c (not x)"}},
    RuleCase{"Int, Float and Str convert", "a = Int(2.5) : b# = Float(3) : c$ = Str(42) : d$ = Str(1.5) : e = Int(\" 12x\")\n",
             {"assign a 2\n", "assign b 3#\n", "assign c \"42\"\n", "assign d (conv.string 1.5#)", "assign e 12\n"}},
    RuleCase{"strings read as numbers: leading blanks, sign, digits; nothing else",
             "a = \" -12abc\" : b = \"abc\" : c# = \" 2.5e1x\" : d# = \"0x10\" : e# = \"inf\" : f# = \"-.5\"\n",
             {"assign a -12\n", "assign b 0\n", "assign c 25#\n", "assign d 0#\n", "assign e 0#\n", "assign f -0.5#\n"}},
    RuleCase{"Abs and Sgn keep the operand's type", "a = Abs(-3) : b# = Abs(-1.5) : c = Sgn(-9) : f# = -2 : d# = Sgn(f) : e = Abs(i)\n",
             {"assign a 3\n", "assign b 1.5#\n", "assign c -1\n", "assign d (sgn.float f)", "assign e (abs.int i)"}},
    RuleCase{"^ is float power; Mod of floats is float", "p# = i ^ 2 : m# = f# Mod 2 : n = i Mod 3\n",
             {"assign p (pow (conv.float i) 2#)", "assign m (mod.float f 2#)", "assign n (mod.int i 3)"}},
    RuleCase{"True, False and Pi", "a = True : b = False : c# = Pi\n", {"assign a 1\n", "assign b 0\n", "assign c 3.14159#\n"}},
    RuleCase{"string + converts the other operand; strings compare",
             "s$ = \"n\" + 1 : t$ = s + 2.5 : u = s = \"n1\"\n",
             {"assign s \"n1\"", "assign t (concat s (conv.string 2.5#))", "assign u (eq.string s \"n1\")"}},
    RuleCase{"arrays of objects and fields holding objects and vectors",
             "Type Gift\n Field v#[2], owner.Gift\nEnd Type\nDim gifts.Gift(10)\ngifts(3) = New Gift\ngifts(3)\\owner = gifts(3)\ngifts(3)\\v[1] = 2\n",
             {"type Gift: v float[3], owner Gift", "array gifts Gift 1", "dim gifts 10", "assign (array gifts 3) (new Gift)",
              "assign (field owner (array gifts 3)) (array gifts 3)", "assign (elem (field v (array gifts 3)) 1) 2#"}},
    RuleCase{"a repeated Dim re-creates the array", "Dim a$(5)\nDim a(n)\n", {"dim a 5\n", "dim a n\n"}},
    RuleCase{"vector sizes may use constants declared anywhere",
             "Type T\n Field v[N]\nEnd Type\nGlobal g#[N * 2]\nConst N = 3\n", {"type T: v int[4]", "global g float[7]"}},
    RuleCase{"vectors as locals and globals", "Global g%[3]\nLocal v#[9]\nv[9] = g[0]\n",
             {"global g int[4]", "locals: v:float[10]", "assign (elem v 9) (conv.float (elem ::g 0))"}},
    RuleCase{"Exit leaves the innermost loop",
             "For i = 1 To 3\n While 1\n  Exit\n Wend\n If i = 2 Then Exit\nNext\n",
             {"  for i 1 to 3 step 1", "    while 1\n      exit\n    wend\n    if (eq.int i 2)\n      exit\n"}},
    RuleCase{"a Case lists several values; Default runs when none matched, wherever written",
             "Select k\nDefault\n d = 1\nCase 1, 2\n d = 2\nCase 3\n d = 3\nEnd Select\n",
             {"assign $1 k\n", "if (or (eq.int $1 1) (eq.int $1 2))\n    assign d 2\n  else\n    if (eq.int $1 3)\n      assign d 3\n    else\n      assign d 1\n"}},
    RuleCase{"For loops: the limit is kept in a hidden local, the step is a constant of the variable's type",
             "For f# = 10 To 0 Step -2.5\nNext\n", {"for f 10# to 0# step -2.5# limit $1"}},
    RuleCase{"For Each gives an undeclared variable the walked type",
             "Type T\nField x\nEnd Type\nFor t = Each T\n t\\x = 1\nNext\n", {"locals: t:T", "foreach t T\n    assign (field x t) 1\n"}},
    RuleCase{"object commands", "Type T\nField x\nEnd Type\na.T = First T : b.T = After a : Insert b Before a : h = Handle(a) : c.T = Object.T(h)\nDelete a : Delete Each T\nIf b = Null Then End\n",
             {"assign a (first T)", "assign b (after a)", "insert b before a", "assign h (handle a)", "assign c (object T h)",
              "delete a", "delete each T", "if (eq.T b Null)"}},
    RuleCase{"Str of an object gives its text form", "Type T\nField x\nEnd Type\nt.T = New T\nDebugLog Str(t)\n", {"(command _fdebuglog (conv.string t))"}},
    RuleCase{"function defaults are filled in", "Function f%(a, b# = 1.5, c$ = \"\")\nEnd Function\nf 1\nx = f(2, 3)\n",
             {"eval (call f 1 1.5# \"\")", "assign x (call f 2 3# \"\")", "function f(a int, b float, c string) int\n"}},
    RuleCase{"command defaults and types come from the signature", "s$ = Mid(\"hello\", 2)\nr# = Rnd(1)\nb = CreateBrush()\n",
             {"command $Mid$string%start%count=-1 _fmid", "assign s (command _fmid \"hello\" 2 -1)", "assign r (command _frnd 1# 0#)",
              "assign b (command _fcreatebrush 255# 255# 255#)"}},
    RuleCase{"a statement call discards the result", "MilliSecs()\nLen \"abc\"\n", {"eval (command _fmillisecs)", "eval (command _flen \"abc\")"}},
    RuleCase{"a program function takes the place of a command of the same name",
             "Function Delay(ms)\nEnd Function\nDelay 5\n", {"eval (call Delay 5)"}},
    RuleCase{"constants fold, refer to each other in any order and take their value's type",
             "Const B = A * 2, A = 21\nConst H# = 0.5, S$ = \"v\" + B\nx = B : y# = H : z$ = S\n",
             {"assign x 42\n", "assign y 0.5#\n", "assign z \"v42\"\n"}},
    RuleCase{"conditions test numbers against zero, strings against \"\", objects against Null",
             "Type T\nField x\nEnd Type\nIf f# Then End\nIf s$ Then End\nIf t.T Then End\n",
             {"if (ne.float f 0#)", "if (ne.string s \"\")", "if (ne.T t Null)"}},
    RuleCase{"Data records in source order, Restore to a label's record",
             "Read a, b$\n.second\nData 1, \"two\"\n.third\nData -3.5\nRestore third\nRestore\n",
             {"data: 1 \"two\" -3.5#", "read a\n  read b\n", "restore 2\n  restore 0\n"}},
    RuleCase{"labels are per function", "Function f()\n.a\nGoto a\nEnd Function\n.a\nGoto a\n", {"main\n  label a\n  goto a\n", "function f() int\n  label a\n  goto a\n"}}));

// Include paths resolve against the including file: lib/a.bas names "b.bas", read as lib/b.bas,
// whose "a.bas" is lib/a.bas again. main includes lib/a.bas twice and lib/b.bas includes it back,
// so both the repeat and the cycle must add nothing.
TEST(Checker, IncludesAreSplicedOnceAndRelativeToTheIncludingFile) {
  Compiled c = compile({{"main.bas", "Include \"lib/a.bas\"\nInclude \"lib/a.bas\"\nx = twice(2)\n"},
                        {"lib/a.bas", "Include \"b.bas\"\nFunction twice(v)\n Return v * TWO\nEnd Function\n"},
                        {"lib/b.bas", "Const TWO = 2\nInclude \"a.bas\"\n"}});
  ASSERT_EQ(c.errors, "");
  // TWO, declared in lib/b.bas, is folded to 2 inside twice, so the Const of the nested include is
  // visible to the function in lib/a.bas.
  EXPECT_NE(c.ir.find("function twice(v int) int\n  return (mul.int v 2)"), std::string::npos) << c.ir;
  // A second search starting one character after the first match must fail, which proves there is
  // exactly one definition of twice.
  EXPECT_EQ(c.ir.find("function twice", c.ir.find("function twice") + 1), std::string::npos) << "included twice";
}

// The tree's names are views of the source texts. A file short enough to be held inside
// its string object must keep its text in place while the files it includes are read.
TEST(Checker, NamesOfAShortFileOutliveTheFilesItIncludes) {
  Compiled c = compile({{"main.bas", "Include \"i\"\nz()"}, {"i", "y = 1\n"}});
  // The report quotes "z()" with a caret under column 1, both taken from the name's view into
  // main.bas. If that text had moved while "i" was read, the quoted line would be garbage.
  EXPECT_NE(c.errors.find("error: unknown command or function 'z'\nz()\n^"), std::string::npos) << c.errors;
}

TEST(Checker, UserLibraryFunctionsAreCalledThroughTheirSlots) {
  // The third argument lists which files are declaration files. Each declaration is a result
  // sigil, a name and sigil-tagged parameters: $VLMGetShortFilename$path returns a string from the
  // string path.
  Compiled c = compile({{"main.bas", "n$ = VLMGetShortFilename(\"a/b.txt\")\nok = VLMTestFileExist(\"x.vlm\", n)\n"},
                        {"velmar.decls", ".lib \"velmar.so\"\n$VLMGetShortFilename$path\n%VLMTestFileExist$archive$name\n"}},
                       {"velmar.decls"});
  ASSERT_EQ(c.errors, "");
  // The library line keeps the file name from .lib and each declaration exactly as written.
  EXPECT_NE(c.ir.find("library velmar.so: $VLMGetShortFilename$path %VLMTestFileExist$archive$name\n"), std::string::npos) << c.ir;
  // n was made a string by n$ on the line before, so plain n is accepted as the string argument.
  // The call becomes a lib node rather than a command.
  EXPECT_NE(c.ir.find("assign ok (lib VLMTestFileExist \"x.vlm\" n)"), std::string::npos) << c.ir;
}

// Folding a chain of literals keeps its result, not every intermediate text; a named
// constant's text stays whole for its other uses.
TEST(Checker, FoldedStringChainsKeepOnlyTheirResults) {
  // s folds five "ab" literals into one. t folds K + K + "m" + 1, turning the integer 1 into "1".
  // u uses K alone.
  Compiled c = compile("Const K$ = \"k\"\ns$ = \"ab\" + \"ab\" + \"ab\" + \"ab\" + \"ab\"\nt$ = K + K + \"m\" + 1\nu$ = K\n");
  ASSERT_EQ(c.errors, "");
  // The exact list is required. "k" appears once, though K is used three times, and no
  // intermediate text such as "abab", "kk" or "kkm" survives.
  EXPECT_EQ(c.texts, (std::vector<std::string>{"k", "ababababab", "kkm1"})) << c.ir;
  // u still gets K's whole text even though K also fed into t's fold.
  EXPECT_NE(c.ir.find("assign t \"kkm1\"\n  assign u \"k\""), std::string::npos) << c.ir;
}

TEST(Checker, OnlyCalledCommandsAreListedOnceWithTheirLinkNames) {
  // AppTitle is called twice, with one and with two arguments, and MilliSecs once. No other
  // command is called.
  Compiled c = compile("AppTitle \"x\"\nAppTitle \"y\", \"z\"\nt = MilliSecs()\n");
  ASSERT_EQ(c.errors, "");
  size_t listed = 0;
  std::istringstream lines(c.ir);
  // rfind(..., 0) == 0 matches only at the start of a line, so call lines such as "eval (command
  // ...)" are not counted.
  for (std::string line; std::getline(lines, line);) listed += line.rfind("command ", 0) == 0;
  // Two lines: one for AppTitle despite its two calls, and one for MilliSecs.
  EXPECT_EQ(listed, 2u) << c.ir;
  // The listed signature carries the default close_prompt="" that the one-argument call is filled
  // with, and the link name _fapptitle that calls use.
  EXPECT_NE(c.ir.find("command AppTitle$title$close_prompt=\"\" _fapptitle\n"), std::string::npos) << c.ir;
  // The two-argument call passes both values, and the call goes through the link name.
  EXPECT_NE(c.ir.find("eval (command _fapptitle \"y\" \"z\")"), std::string::npos) << c.ir;
}

}  // namespace
}  // namespace qbc::test
