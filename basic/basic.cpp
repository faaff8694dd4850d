// The basic runtime module: the language internals that compiled code calls, the type
// descriptors of the simple kinds, and RuntimeStats. Its create step starts every pool
// empty; destroy frees what is left.
#include <string>

#include "arithmetic.h"
#include "arrays.h"
#include "core/errors.h"
#include "core/registry.h"
#include "counters.h"
#include "data.h"
#include "gx/gxruntime.h"
#include "objects.h"
#include "strings.h"

namespace qd {
namespace {

// Descriptors of the simple field kinds, which compiled type descriptors point at.
abi::TypeDesc intType{abi::kInt};
abi::TypeDesc floatType{abi::kFloat};
abi::TypeDesc stringType{abi::kString};
abi::TypeDesc cStringType{abi::kCString};

void bbRuntimeStats() {
  gxRuntime* rt = gxRuntime::instance();
  rt->log(("Active strings :" + std::to_string(basicCounters.liveStrings)).c_str());
  rt->log(("Active objects :" + std::to_string(basicCounters.liveObjects)).c_str());
  rt->log(("Unreleased objs:" + std::to_string(basicCounters.unreleasedObjects)).c_str());
}

const SymbolEntry kBasicSymbols[] = {
    {"_qdIntType", &intType},
    {"_qdFltType", &floatType},
    {"_qdStrType", &stringType},
    {"_qdCStrType", &cStringType},
    {"_qdStrLoad", QD_COMMAND(qdStrLoad)},
    {"_qdStrRelease", QD_COMMAND(qdStrRelease)},
    {"_qdStrStore", QD_COMMAND(qdStrStore)},
    {"_qdStrCompare", QD_COMMAND(qdStrCompare)},
    {"_qdStrConcat", QD_COMMAND(qdStrConcat)},
    {"_qdStrToInt", QD_COMMAND(qdStrToInt)},
    {"_qdStrFromInt", QD_COMMAND(qdStrFromInt)},
    {"_qdStrToFloat", QD_COMMAND(qdStrToFloat)},
    {"_qdStrFromFloat", QD_COMMAND(qdStrFromFloat)},
    {"_qdStrConst", QD_COMMAND(qdStrConst)},
    {"_qdDimArray", QD_COMMAND(qdDimArray)},
    {"_qdUndimArray", QD_COMMAND(qdUndimArray)},
    {"_qdArrayBoundsEx", QD_COMMAND(qdArrayBoundsEx)},
    {"_qdVecAlloc", QD_COMMAND(qdVecAlloc)},
    {"_qdVecFree", QD_COMMAND(qdVecFree)},
    {"_qdVecBoundsEx", QD_COMMAND(qdVecBoundsEx)},
    {"_qdObjNew", QD_COMMAND(qdObjNew)},
    {"_qdObjDelete", QD_COMMAND(qdObjDelete)},
    {"_qdObjDeleteEach", QD_COMMAND(qdObjDeleteEach)},
    {"_qdObjRelease", QD_COMMAND(qdObjRelease)},
    {"_qdObjStore", QD_COMMAND(qdObjStore)},
    {"_qdObjCompare", QD_COMMAND(qdObjCompare)},
    {"_qdObjNext", QD_COMMAND(qdObjNext)},
    {"_qdObjPrev", QD_COMMAND(qdObjPrev)},
    {"_qdObjFirst", QD_COMMAND(qdObjFirst)},
    {"_qdObjLast", QD_COMMAND(qdObjLast)},
    {"_qdObjInsBefore", QD_COMMAND(qdObjInsBefore)},
    {"_qdObjInsAfter", QD_COMMAND(qdObjInsAfter)},
    {"_qdObjEachFirst", QD_COMMAND(qdObjEachFirst)},
    {"_qdObjEachNext", QD_COMMAND(qdObjEachNext)},
    {"_qdObjEachFirst2", QD_COMMAND(qdObjEachFirst2)},
    {"_qdObjEachNext2", QD_COMMAND(qdObjEachNext2)},
    {"_qdObjToStr", QD_COMMAND(qdObjToStr)},
    {"_qdObjToHandle", QD_COMMAND(qdObjToHandle)},
    {"_qdObjFromHandle", QD_COMMAND(qdObjFromHandle)},
    {"_qdNullObjEx", QD_COMMAND(qdNullObjEx)},
    {"_qdRestore", QD_COMMAND(qdRestore)},
    {"_qdReadInt", QD_COMMAND(qdReadInt)},
    {"_qdReadFloat", QD_COMMAND(qdReadFloat)},
    {"_qdReadStr", QD_COMMAND(qdReadStr)},
    {"_qdAbs", QD_COMMAND(qdAbs)},
    {"_qdSgn", QD_COMMAND(qdSgn)},
    {"_qdMod", QD_COMMAND(qdMod)},
    {"_qdFAbs", QD_COMMAND(qdFAbs)},
    {"_qdFSgn", QD_COMMAND(qdFSgn)},
    {"_qdFMod", QD_COMMAND(qdFMod)},
    {"_qdFPow", QD_COMMAND(qdFPow)},
    {"RuntimeStats", QD_COMMAND(bbRuntimeStats)},
};

}  // namespace
}  // namespace qd

void basic_link(qd::RegisterFn reg) { qd::registerTable(reg, qd::kBasicSymbols); }

bool basic_create() {
  qd::basicCounters = {};
  qd::stringsReset();
  qd::objectsReset();
  qd::dataReset();
  return true;
}

void basic_destroy() {
  qd::objectsReleaseAll();
  qd::slotBlocksFreeAll();
  qd::stringsReleaseAll();
}
