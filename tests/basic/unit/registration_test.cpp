// Every internal and command of the language runtime is registered under its exact
// name, once.
#include <set>
#include <vector>

#include "basic/arithmetic.h"
#include "basic/arrays.h"
#include "basic/data.h"
#include "basic/objects.h"
#include "runtime_test_support.h"

namespace qd {
namespace {

// Collects the signature of every entry across the given tables into a multiset, so a name
// registered twice shows up twice and fails the comparison with the expected set. An entry with a
// null address is reported under its signature.
std::multiset<std::string> namesOf(std::initializer_list<std::span<const SymbolEntry>> tables) {
  std::multiset<std::string> names;
  for (auto table : tables)
    for (const SymbolEntry& entry : table) {
      EXPECT_NE(entry.address, nullptr) << entry.signature;
      names.insert(entry.signature);
    }
  return names;
}

// Runs a module's link function and returns every signature it registered. The callback cannot
// capture, so it reaches this call's local multiset through the static pointer.
std::multiset<std::string> namesLinkedBy(void (*link)(RegisterFn)) {
  static std::multiset<std::string>* names;
  std::multiset<std::string> found;
  // The static pointer is set again on each call before link runs, so each call fills only its own
  // set.
  names = &found;
  // The address is ignored here; only the names and how often each appears are compared.
  link([](const char* signature, void*) { names->insert(signature); });
  return found;
}

TEST(Registration, InternalsOfTheBasicModule) {
  const std::multiset<std::string> expected = {
      "_qdStrLoad",      "_qdStrRelease",    "_qdStrStore",      "_qdStrCompare",   "_qdStrConcat",
      "_qdStrToInt",     "_qdStrFromInt",    "_qdStrToFloat",    "_qdStrFromFloat", "_qdStrConst",
      "_qdDimArray",     "_qdUndimArray",    "_qdArrayBoundsEx", "_qdVecAlloc",     "_qdVecFree",
      "_qdVecBoundsEx",  "_qdObjNew",        "_qdObjDelete",     "_qdObjDeleteEach", "_qdObjRelease",
      "_qdObjStore",     "_qdObjCompare",    "_qdObjNext",       "_qdObjPrev",      "_qdObjFirst",
      "_qdObjLast",      "_qdObjInsBefore",  "_qdObjInsAfter",   "_qdObjEachFirst", "_qdObjEachNext",
      "_qdObjEachFirst2", "_qdObjEachNext2", "_qdObjToStr",      "_qdObjToHandle",  "_qdObjFromHandle",
      "_qdNullObjEx",    "_qdRestore",       "_qdReadInt",       "_qdReadFloat",    "_qdReadStr",
      "_qdAbs",          "_qdSgn",           "_qdMod",           "_qdFAbs",         "_qdFSgn",
      "_qdFMod",         "_qdFPow",
  };
  // Comparing multisets catches a missing, extra, misspelled or duplicated name in one check
  // across all five tables.
  EXPECT_EQ(namesOf({stringSymbols(), objectSymbols(), arraySymbols(), dataSymbols(), arithmeticSymbols()}), expected);
}

TEST(Registration, MathCommands) {
  const std::multiset<std::string> expected = {
      "#Sin#degrees", "#Cos#degrees", "#Tan#degrees", "#ASin#float",    "#ACos#float",     "#ATan#float",
      "#ATan2#floata#floatb", "#Sqr#float", "#Floor#float", "#Ceil#float", "#Exp#float", "#Log#float",
      "#Log10#float", "#Rnd#from#to=0", "%Rand%from%to=1", "SeedRnd%seed", "%RndSeed",
  };
  // Signatures must match character for character, including parameter names and defaults such as
  // "=0" and "=1".
  EXPECT_EQ(namesLinkedBy(commands::math::link), expected);
}

TEST(Registration, StringCommands) {
  const std::multiset<std::string> expected = {
      "$String$string%repeat", "$Left$string%count", "$Right$string%count", "$Replace$string$from$to",
      "%Instr$string$find%from=1", "$Mid$string%start%count=-1", "$Upper$string", "$Lower$string",
      "$Trim$string", "$LSet$string%size", "$RSet$string%size", "$Chr%ascii", "%Asc$string", "%Len$string",
      "$Hex%value", "$Bin%value", "$CurrentDate", "$CurrentTime",
  };
  EXPECT_EQ(namesLinkedBy(commands::string::link), expected);
}

}  // namespace
}  // namespace qd
