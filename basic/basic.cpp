// The basic runtime module: the language internals that compiled code calls (each
// file registers its own), the type descriptors of the simple kinds, and RuntimeStats. Its create step starts every pool
// empty; destroy frees what is left.
#include <string>

#include "abi/internal_symbols.h"
#include "arithmetic.h"
#include "arrays.h"
#include "core/errors.h"
#include "core/platform.h"
#include "core/registry.h"
#include "counters.h"
#include "data.h"
#include "objects.h"
#include "strings.h"

namespace qd {
namespace {

// Descriptors of the simple field kinds, which compiled type descriptors point at.
abi::TypeDesc intType{abi::kInt};
abi::TypeDesc floatType{abi::kFloat};
abi::TypeDesc stringType{abi::kString};
abi::TypeDesc cStringType{abi::kCString};

void RuntimeStats() {
  auto log = platform()->log;
  log(("Active strings :" + std::to_string(basicCounters.liveStrings)).c_str());
  log(("Active objects :" + std::to_string(basicCounters.liveObjects)).c_str());
  log(("Unreleased objs:" + std::to_string(basicCounters.unreleasedObjects)).c_str());
}

const SymbolEntry kBasicSymbols[] = {
    {abi::registeredName(abi::Internal::IntType), &intType},
    {abi::registeredName(abi::Internal::FltType), &floatType},
    {abi::registeredName(abi::Internal::StrType), &stringType},
    {abi::registeredName(abi::Internal::CStrType), &cStringType},
    {"RuntimeStats", QD_COMMAND(RuntimeStats)},
};

}  // namespace
}  // namespace qd

namespace qd::basic {

void link(RegisterFn reg) {
  registerTable(reg, kBasicSymbols);
  for (auto table : {stringSymbols(), objectSymbols(), arraySymbols(), dataSymbols(), arithmeticSymbols()})
    registerTable(reg, table);
}

bool create() {
  basicCounters = {};
  stringsReset();
  objectsReset();
  dataReset();
  return true;
}

void destroy() {
  objectsReleaseAll();
  slotBlocksFreeAll();
  stringsReleaseAll();
}

}  // namespace qd::basic
