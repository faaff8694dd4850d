// Helpers for the language runtime's unit tests: symbols looked up by signature as the
// linker does, a fresh basic module per test, and the runtime error a call raised.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "basic/counters.h"
#include "basic/strings.h"
#include "core/errors.h"
#include "commands/modules.h"
#include "core/registry.h"

namespace qd::test {

// The address a module's link function registers under an exact signature.
template <class F>
F* linkedSymbol(void (*link)(RegisterFn), const std::string& signature) {
  static std::map<std::string, void*>* found;
  std::map<std::string, void*> table;
  found = &table;
  link([](const char* sig, void* address) { (*found)[sig] = address; });
  auto it = table.find(signature);
  if (it == table.end()) {
    ADD_FAILURE() << "not registered: " << signature;
    return nullptr;
  }
  return reinterpret_cast<F*>(it->second);
}

// The message of the runtime error that call raised, or "(none)".
template <class Call>
std::string runtimeErrorOf(Call call) {
  try {
    call();
  } catch (const qdEx& e) {
    return e.message ? e.message : "(silent end)";
  }
  return "(none)";
}

// The text of a string result, which is released.
inline std::string textOf(qdStr* str) { return strTake(str); }

// Each test starts with empty pools and zero counters and checks nothing leaked.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stringsReleaseAll();
    stringsReset();
    basicCounters = {};
    commands::math::create();
  }
  void expectNoLiveStrings() { EXPECT_EQ(basicCounters.liveStrings, 0); }
};

}  // namespace qd::test
