// The internal symbol names: well-formed signatures whose link names follow the linker's rule.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "abi/internal_symbols.h"
#include "abi/signature.h"

namespace {

using qd::abi::Internal;

// Every registered name must parse as an internal signature that names itself, with no result type
// and no parameters.
TEST(InternalSymbols, RegisteredNamesAreInternalSignaturesWithoutTypesOrParameters) {
  for (size_t i = 0; i < qd::abi::kInternalCount; ++i) {
    const char* name = qd::abi::registeredName(Internal(i));
    std::string error;
    auto sig = qd::parseSignature(name, &error);
    ASSERT_TRUE(sig) << name << ": " << error;
    EXPECT_TRUE(sig->isInternal()) << name;
    EXPECT_EQ(sig->name, name);
    EXPECT_EQ(sig->result, qd::ValueType::None) << name;
    EXPECT_TRUE(sig->params.empty()) << name;
  }
}

// The link name derived from each registered name must match the table. The literal checks then
// pin down concrete entries, so a rule changed on both sides at once still fails.
TEST(InternalSymbols, LinkNamesFollowTheLinkersRule) {
  for (size_t i = 0; i < qd::abi::kInternalCount; ++i) {
    Internal symbol = Internal(i);
    EXPECT_EQ(qd::linkNameOf(qd::abi::registeredName(symbol)), qd::abi::linkName(symbol));
  }
  EXPECT_STREQ(qd::abi::linkName(Internal::StrConcat), "__qdStrConcat");
  EXPECT_STREQ(qd::abi::registeredName(Internal::IntType), "_qdIntType");
  EXPECT_STREQ(qd::abi::linkName(Internal::DebugLeave), "__qdDebugLeave");
}

// A duplicate link name would collapse in the set and leave it smaller than kInternalCount.
TEST(InternalSymbols, EachNameOnce) {
  std::set<std::string> names;
  for (size_t i = 0; i < qd::abi::kInternalCount; ++i) names.insert(qd::abi::linkName(Internal(i)));
  EXPECT_EQ(names.size(), qd::abi::kInternalCount);
}

}  // namespace
