// The basic runtime module: the language internals that compiled code calls, and
// RuntimeStats. Its create step starts every pool empty; destroy frees what is left.
#include <string>

#include "core/errors.h"
#include "core/registry.h"
#include "counters.h"
#include "gx/gxruntime.h"
#include "strings.h"

namespace qd {

BasicCounters basicCounters;

namespace {

qdStr* qdStrConst(const char* text) { return strNew(text); }
void qdStrRelease(qdStr* str) { strRelease(str); }

void bbRuntimeStats() {
  gxRuntime* rt = gxRuntime::instance();
  rt->log(("Active strings :" + std::to_string(basicCounters.liveStrings)).c_str());
  rt->log(("Active objects :" + std::to_string(basicCounters.liveObjects)).c_str());
  rt->log(("Unreleased objs:" + std::to_string(basicCounters.unreleasedObjects)).c_str());
}

const SymbolEntry kBasicSymbols[] = {
    {"_qdStrConst", QD_COMMAND(qdStrConst)},
    {"_qdStrRelease", QD_COMMAND(qdStrRelease)},
    {"RuntimeStats", QD_COMMAND(bbRuntimeStats)},
};

}  // namespace
}  // namespace qd

void basic_link(qd::RegisterFn reg) { qd::registerTable(reg, qd::kBasicSymbols); }

bool basic_create() {
  qd::basicCounters = {};
  qd::stringsReset();
  return true;
}

void basic_destroy() { qd::stringsReleaseAll(); }
