// Diagnostics: a table of bad programs with every error they must give, the gcc-style
// layout with the source line and caret, and inputs that must not break the front end.
#include <gtest/gtest.h>

#include "fixture.h"

namespace qbc::test {
namespace {

// Only the "file:line:col: error: message" lines of a report.
std::vector<std::string> headLines(const std::string& report) {
  // Splits the report at each newline and keeps only lines containing ": error: ". Source lines,
  // carets, notes and the count of hidden errors are dropped. An empty report gives an empty list.
  std::vector<std::string> out;
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    // When no newline follows, end is npos and substr takes the rest, so a last line without '\n'
    // is still kept.
    std::string line = report.substr(start, end - start);
    if (line.find(": error: ") != std::string::npos) out.push_back(line);
    // Stops before start = end + 1, because npos + 1 wraps to 0 and the loop would begin again at
    // the start of the report.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// A program and every error head line it must produce, in report order.
struct BadCase {
  const char* source;
  std::vector<std::string> errors;
};

class BadPrograms : public testing::TestWithParam<BadCase> {};

TEST_P(BadPrograms, GiveTheirErrors) {
  Compiled c = compile(GetParam().source);
  // Comparing whole vectors makes an extra, missing or reordered error fail. Columns are 1-based
  // and point at the fault: "x = 1 +" reports column 8, one past the '+' at 7, where an expression
  // was expected.
  EXPECT_EQ(headLines(c.errors), GetParam().errors) << GetParam().source;
}

// Columns land on the offending token. In "y = \"a\" - 1" the '-' is character 9. In "Next j" the
// j is 6. In "Print 1, 2" the first extra argument is 10. Lines indented by one blank, as in " y =
// 1", report column 2.
INSTANTIATE_TEST_SUITE_P(Diagnostics, BadPrograms, testing::Values(
    // syntax: one message per broken line, and the next lines are still checked
    BadCase{"x = 1 +\ny = \"a\" - 1\n", {"main.bas:1:8: error: expected an expression, found end of line",
                                          "main.bas:2:9: error: operator '-' needs numbers, not a string"}},
    BadCase{"If x Then\n y = 1\n", {"main.bas:1:1: error: missing 'EndIf' for this 'If'"}},
    BadCase{"While x\nFunction f()\nEnd Function\n", {"main.bas:1:1: error: missing 'Wend' for this 'While'"}},
    BadCase{"For i = 1 To 2\nNext j\n", {"main.bas:2:6: error: 'Next j' does not match 'For i'"}},
    BadCase{"Wend\nx = 1 2\n", {"main.bas:1:1: error: unexpected 'Wend'", "main.bas:2:7: error: expected end of statement, found a number"}},
    BadCase{"Select x\n y = 1\nEnd Select\n", {"main.bas:2:2: error: expected 'Case', 'Default' or 'End Select', found 'y'"}},
    BadCase{"Type T\n x = 1\nEnd Type\n", {"main.bas:2:2: error: only 'Field' declarations are allowed inside a 'Type'"}},
    BadCase{"If a Then\nElse\nElse\nEndIf\n", {"main.bas:3:1: error: this 'If' already has its 'Else'"}},
    BadCase{"Const c\n", {"main.bas:1:8: error: a constant needs a value: 'Const name = value'"}},
    // names and declarations
    BadCase{"z = Foo(3)\nBar 1\n", {"main.bas:1:5: error: unknown function 'Foo'", "main.bas:2:1: error: unknown command or function 'Bar'"}},
    BadCase{"x = 1\nLocal x\n", {"main.bas:2:7: error: 'x' is already a local of this program (line 1)"}},
    BadCase{"x# = 1\ny = x$\n", {"main.bas:2:5: error: 'x' is a float, not a string"}},
    BadCase{"Function f()\nEnd Function\nFunction F()\nEnd Function\n", {"main.bas:3:1: error: function 'F' is already defined at line 1"}},
    BadCase{"Function Int()\nEnd Function\n", {"main.bas:1:1: error: 'Int' is a built-in function and cannot be redefined"}},
    BadCase{"Function f(a, b = 2, c)\n Global g\nEnd Function\n",
            {"main.bas:1:22: error: parameter 'c' needs a default value, as the parameters before it have one",
             "main.bas:2:2: error: 'Global' is only allowed in the main program; use 'Local' inside a function"}},
    BadCase{"Const c = c + 1\nConst d = x\n", {"main.bas:1:11: error: constant 'c' is defined in terms of itself", "main.bas:2:11: error: 'x' is not a constant"}},
    BadCase{"Const k = 1\nk = 2\n", {"main.bas:2:1: error: cannot assign to the constant 'k'"}},
    BadCase{"Dim a(3)\nDim a(3, 3)\nx = a\n",
            {"main.bas:2:5: error: array 'a' was dimensioned as an integer with 1 dimension(s); every 'Dim' of it must agree",
             "main.bas:3:5: error: 'a' is an array; give an element with (index)"}},
    BadCase{"Dim a(3)\ny = a(1, 2)\na 1\n", {"main.bas:2:5: error: array 'a' has 1 dimension(s), not 2",
                                           "main.bas:3:1: error: 'a' is an array; assign an element with a(index) = value"}},
    // types and objects
    // one message per mistake: an unknown type once per line, a keyword as a name once
    BadCase{"p.Nothing = New Nothing\nq = New Nothing\n",
            {"main.bas:1:3: error: unknown type 'Nothing'", "main.bas:2:5: error: unknown type 'Nothing'"}},
    // a name tagged with an unknown type takes Null, objects, fields, comparisons, Delete and
    // loops without more messages; arithmetic on it is a mistake of its own
    BadCase{"Type K\nField v\nEnd Type\np.Foo = Null\nIf p = Null Then p\\x = 1\nk.K = p\np = k\nDelete p\n"
            "For p = Each K\nNext\nx = p + 1\n",
            {"main.bas:4:3: error: unknown type 'Foo'",
             "main.bas:11:7: error: operator '+' needs numbers, not an object of an unknown type"}},
    BadCase{"Read first$\nFunction Forever(n)\n Return n\nEnd Function\nGlobal Next = 1\nDim Step(3)\n",
            {"main.bas:1:6: error: 'first' is a keyword and cannot be a name",
             "main.bas:2:10: error: 'Forever' is a keyword and cannot be a function name",
             "main.bas:5:8: error: 'Next' is a keyword and cannot be a name",
             "main.bas:6:5: error: 'Step' is a keyword and cannot be an array name"}},
    BadCase{"Dim arr(3)\narr = 5\n", {"main.bas:2:1: error: 'arr' is an array: an index is missing; assign an element with arr(index) = value"}},
    BadCase{"Type A\nField x\nEnd Type\nType B\nField y\nEnd Type\na.A = New B\nb.B = Null\nc = a\nd.A = 5\n",
            {"main.bas:7:7: error: cannot use an object of type 'B' where an object of type 'A' is needed",
             "main.bas:9:5: error: cannot use an object of type 'A' where an integer is needed; Handle() gives an object's handle",
             "main.bas:10:7: error: cannot use an integer where an object of type 'A' is needed; Object.A() turns a handle into an object"}},
    BadCase{"Type A\nField x\nEnd Type\na.A = New A\ny = a\\z\nz = x\\y\nw = a < a\n",
            {"main.bas:5:6: error: type 'A' has no field 'z'", "main.bas:6:6: error: '\\y' needs an object on its left, not an integer",
             "main.bas:7:7: error: objects can only be compared with = and <>"}},
    BadCase{"Local v[3]\nv = 1\nx = v[4]\ny = q[0]\n",
            {"main.bas:2:1: error: a whole vector cannot be assigned; give an element with [index]",
             "main.bas:3:7: error: index 4 is outside the vector (0 to 3)",
             "main.bas:4:6: error: only a vector can be indexed with [ ]; this is an integer"}},
    // statements
    BadCase{"Exit\nGosub nowhere\nReturn 5\nRestore nowhere\n",
            {"main.bas:1:1: error: 'Exit' outside a loop", "main.bas:2:1: error: label 'nowhere' is not defined in this main program",
             "main.bas:3:8: error: 'Return' with a value outside a function", "main.bas:4:1: error: 'Restore' needs a label of the main program; 'nowhere' is not one"}},
    BadCase{"Function f()\n.here\nEnd Function\nGoto here\n", {"main.bas:4:1: error: label 'here' is not defined in this main program"}},
    BadCase{"For i = 1 To 3 Step 0.5\nNext\nFor i = 1 To 3 Step -0.25\nNext\nFor f# = 1 To 3 Step 0.5\nNext\n",
            {"main.bas:1:21: error: 'Step' 0.5 rounds to 0 for the integer counter 'i'; make the counter a float ('i#')",
             "main.bas:3:21: error: 'Step' -0.25 rounds to 0 for the integer counter 'i'; make the counter a float ('i#')"}},
    BadCase{"For i = 1 To 2 Step 0\nNext\nFor s$ = 1 To 2\nNext\nFor i = 1 To 2 Step n\nNext\n",
            {"main.bas:1:21: error: 'Step' must not be zero", "main.bas:3:5: error: the variable of a 'For' loop must be an integer or a float, not a string",
             "main.bas:5:21: error: 'n' is not a constant"}},
    BadCase{"Data x\nRead 1\n", {"main.bas:1:6: error: 'x' is not a constant", "main.bas:2:6: error: only a variable, an array element, a vector element or a field can be assigned"}},
    // calls
    BadCase{"Print 1, 2\nx = Cls()\nColor 1\ny = Int(1, 2)\n",
            {"main.bas:1:10: error: too many arguments: 'Print' takes 1", "main.bas:2:5: error: 'Cls' does not return a value",
             "main.bas:3:1: error: missing argument 'green' of 'Color'", "main.bas:4:5: error: 'Int' takes one argument"}},
    BadCase{"Abs -1\n", {"main.bas:1:1: error: the value of 'Abs' must be used; it cannot stand as a statement"}},
    BadCase{"x = 1 / 0\ny = 5 Mod 0\n", {"main.bas:1:7: error: integer division by zero", "main.bas:2:7: error: integer division by zero"}},
    BadCase{"Include \"gone.bas\"\n", {"main.bas:1:1: error: cannot read the file 'gone.bas'"}}));

// A tab counts as one column, so 'F' is column 6. The caret line copies the tab and then adds four
// blanks, which keeps the caret under 'F' at any tab width.
TEST(Diagnostics, ShowTheLineAndACaretUnderTheColumn) {
  Compiled c = compile("x = 1\n\ty = Foo(1)\n");
  EXPECT_EQ(c.errors, "main.bas:2:6: error: unknown function 'Foo'\n\ty = Foo(1)\n\t    ^\n");
}

// A command called with arguments that do not fit shows the command's signature, as a
// program writes it, under the source line; a function of the program's own does not.
TEST(Diagnostics, CommandArgumentErrorsShowTheSignature) {
  // The note comes after the caret line. Parameters are shown with sigils and defaults, and the
  // result sigil follows the name, as in Left$ and Rnd#.
  EXPECT_EQ(compile("Print 1, 2\n").errors,
            "main.bas:1:10: error: too many arguments: 'Print' takes 1\nPrint 1, 2\n         ^\nnote: Print(string$ = \"\")\n");
  EXPECT_NE(compile("x = Left()\n").errors.find("\nnote: Left$(string$, count)\n"), std::string::npos);
  EXPECT_NE(compile("Text 1, 2\n").errors.find("note: Text(x, y, text$, centre_x = 0, centre_y = 0)"), std::string::npos);
  EXPECT_NE(compile("x# = Rnd()\n").errors.find("note: Rnd#(from#, to# = 0)"), std::string::npos);
  // f is the program's own function, so its argument error carries no note at all.
  EXPECT_EQ(compile("Function f(a)\nEnd Function\nf 1, 2\n").errors.find("note:"), std::string::npos);
}

TEST(Diagnostics, ReportsInsideIncludedFilesWithTheirNames) {
  Compiled c = compile({{"main.bas", "Include \"inc.bas\"\nx = 1 +\n"}, {"inc.bas", "\ny = Foo()\n"}});
  EXPECT_EQ(headLines(c.errors), (std::vector<std::string>{"main.bas:2:8: error: expected an expression, found end of line",
                                                            "inc.bas:2:5: error: unknown function 'Foo'"}));
}

TEST(Diagnostics, BadDeclarationFilesAreReported) {
  Compiled c = compile({{"main.bas", ""}, {"x.decls", "%Early$a\n.lib velmar\n.lib \"v.so\"\n%Bad$a=1\n_qdHidden\n"}}, {"x.decls"});
  EXPECT_EQ(headLines(c.errors), (std::vector<std::string>{
                                     "x.decls:1:1: error: function declared before any '.lib \"file name\"' line",
                                     "x.decls:2:1: error: expected '.lib \"file name\"'",
                                     "x.decls:4:1: error: bad function signature: string default must be \"\"",
                                     "x.decls:5:1: error: a library function name cannot start with '_'"}));
}

TEST(Diagnostics, CallbacksNameNumericFunctionsOfTheProgram) {
  Compiled c = compile({{"main.bas",
                         "Function ok#(a, b#)\nEnd Function\nFunction label$(a)\nEnd Function\nFunction obj(a$)\nEnd Function\n"
                         "x = apply(ok, 1)\nx = apply(label, 1)\nx = apply(obj, 1)\nx = apply(missing, 1)\nx = apply(1 + 2, 1)\n"},
                        {"cb.decls", ".lib \"cb.so\"\n%apply@fn%v\n@nothing%v\n%early@fn=1\n"}},
                       {"cb.decls"});
  // ok# takes an integer and a float and returns a float, so it passes as a callback. label
  // returns a string and obj takes one, so both fail. missing names no function, and for 1 + 2 the
  // error lands on '+' at column 13. The declaration-file errors are listed first.
  EXPECT_EQ(headLines(c.errors), (std::vector<std::string>{
                                     "cb.decls:3:1: error: bad function signature: a function result cannot be a callback",
                                     "cb.decls:4:1: error: bad function signature: a callback parameter cannot have a default",
                                     "main.bas:8:11: error: a callback function takes and returns integers and floats only: 'label' does not",
                                     "main.bas:9:11: error: a callback function takes and returns integers and floats only: 'obj' does not",
                                     "main.bas:10:11: error: a callback argument must name a function of the program",
                                     "main.bas:11:13: error: a callback argument must name a function of the program"}));
}

TEST(Diagnostics, KeepsAHundredErrorsAndCountsTheRest) {
  std::string source;
  // 150 lines with the same unknown function give one error each.
  for (int i = 0; i < 150; ++i) source += "x = Foo()\n";
  Compiled c = compile(source);
  EXPECT_EQ(c.errorCount, 150u);
  EXPECT_EQ(headLines(c.errors).size(), 100u);
  // errorCount counts all 150, only the first 100 head lines are kept, and a final line reports
  // the 150 - 100 = 50 left out.
  EXPECT_NE(c.errors.find("50 more errors not shown\n"), std::string::npos);
}

TEST(Diagnostics, InternalSymbolsAreNotCommands) {
  // A name with the internal-symbol prefix gets the same message as any unknown command.
  EXPECT_EQ(headLines(compile("_qdStrConcat\n").errors), std::vector<std::string>{"main.bas:1:1: error: unknown command or function '_qdStrConcat'"});
}

// Inputs that once could exhaust the stack or confuse recovery end in a few messages.
TEST(Diagnostics, DeepNestingAndGarbageGiveErrorsNotCrashes) {
  // The 10 in the std::string constructor keeps all ten bytes, including the leading NUL, which a
  // plain C string would cut off at the first byte. The other inputs include 100000 open
  // parentheses, 50000 unary minuses, an unclosed list of 20000 parentheses, an identifier of 5000
  // letters before If, and block keywords with nothing after them.
  std::vector<std::string> inputs = {
      std::string(100000, '(') + "1", std::string(50000, '-') + "1", "x = " + std::string(20000, '(') + "\n",
      std::string(5000, 'I') + "If 1\n", "Not Not Not Not", "Function\nType\nSelect\nFor\nRepeat\n",
      std::string("\0\xff\xfe\"\n.\n\\\n[", 10), "If 1 Then While 1 : If 1 Then For i = 1 To 2 Else Next : Wend\n",
  };
  std::string nested;
  // 5000 nested While blocks, none closed by Wend.
  for (int i = 0; i < 5000; ++i) nested += "While 1\n";
  inputs.push_back(nested);
  for (const std::string& in : inputs) {
    Compiled c = compile(in);
    // Only at least one error is required: the front end must return a report instead of crashing.
    // The first 40 characters identify which input failed.
    EXPECT_GT(c.errorCount, 0u) << in.substr(0, 40);
  }
}

}  // namespace
}  // namespace qbc::test
