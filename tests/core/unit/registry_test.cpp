// The registry as an outside host sees it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "abi/host.h"
#include "abi/internal_symbols.h"
#include "abi/signature.h"

namespace {

TEST(Registry, EnumeratesTheSameSignaturesTwice) {
  RuntimeService* service = runtimeGetRuntime();
  ASSERT_EQ(service->version(), 0x100BF);
  std::set<std::string> first, second;
  intptr_t milliSecs = -1, withoutType = 0;
  while (const char* sig = service->nextSymbol()) {
    first.insert(sig);
    if (std::string(sig) == "%MilliSecs") {
      milliSecs = service->symbolValue(sig);
      withoutType = service->symbolValue("MilliSecs");
    }
  }
  while (const char* sig = service->nextSymbol()) second.insert(sig);
  EXPECT_EQ(first, second);
  EXPECT_NE(milliSecs, -1);
  EXPECT_EQ(withoutType, -1);
  // After the end the registry is empty until the next enumeration.
  EXPECT_EQ(service->symbolValue("%MilliSecs"), -1);
}

TEST(Registry, EverySignatureFollowsTheNotation) {
  RuntimeService* service = runtimeGetRuntime();
  size_t count = 0;
  while (const char* sig = service->nextSymbol()) {
    std::string error;
    EXPECT_TRUE(qd::parseSignature(sig, &error)) << sig << ": " << error;
    EXPECT_NE(service->symbolValue(sig), -1) << sig;
    ++count;
  }
  EXPECT_GT(count, 10u);
}

// Compiled code calls each internal symbol by name; the runtime registers every one.
TEST(Registry, RegistersEveryInternalSymbol) {
  RuntimeService* service = runtimeGetRuntime();
  std::set<std::string> registered;
  while (const char* sig = service->nextSymbol()) registered.insert(sig);
  for (size_t i = 0; i < qd::abi::kInternalCount; ++i) {
    const char* name = qd::abi::registeredName(qd::abi::Internal(i));
    EXPECT_TRUE(registered.count(name)) << name;
  }
}

}  // namespace
