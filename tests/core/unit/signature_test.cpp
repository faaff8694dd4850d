// The signature notation and the link-name rule.
#include <gtest/gtest.h>

#include "abi/signature.h"

namespace {

TEST(Signature, ParsesTheRegisteredForms) {
  auto sig = qd::parseSignature("AnimateMD2%md2%mode=1#speed=1%first_frame=0%last_frame=9999#transition=0");
  ASSERT_TRUE(sig);
  EXPECT_EQ(sig->result, qd::ValueType::None);
  EXPECT_EQ(sig->name, "AnimateMD2");
  ASSERT_EQ(sig->params.size(), 6u);
  EXPECT_EQ(sig->params[0].type, qd::ValueType::Int);
  EXPECT_FALSE(sig->params[0].defaultValue);
  EXPECT_EQ(sig->params[2].type, qd::ValueType::Float);
  EXPECT_EQ(*sig->params[4].defaultValue, "9999");

  sig = qd::parseSignature("$Mid$string%start%count=-1");
  ASSERT_TRUE(sig);
  EXPECT_EQ(sig->result, qd::ValueType::String);
  EXPECT_EQ(*sig->params[2].defaultValue, "-1");

  sig = qd::parseSignature("AppTitle$title$close_prompt=\"\"");
  ASSERT_TRUE(sig);
  EXPECT_EQ(sig->params[1].type, qd::ValueType::String);
  EXPECT_EQ(*sig->params[1].defaultValue, "");

  sig = qd::parseSignature("_qdStrConcat");
  ASSERT_TRUE(sig);
  EXPECT_TRUE(sig->isInternal());
  EXPECT_TRUE(sig->params.empty());
}

TEST(Signature, RejectsBrokenSignatures) {
  const char* bad[] = {
      "",                      // no name
      "%",                     // no name after the result
      "Graphics%width%",       // parameter without a name
      "Rand%from=1%to",        // a default, then none
      "Seed%x=1.5",            // integer parameter with a float default
      "Text$s=abc",            // string default other than ""
      "%_qdThing",             // internal symbol with a type
      "_qdThing%x",            // internal symbol with parameters
      "Name!",                 // stray character
  };
  for (const char* text : bad) EXPECT_FALSE(qd::parseSignature(text)) << text;
}

TEST(Signature, LinkNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"AppTitle$title$close_prompt=\"\"", "_fapptitle"},
      {"%MilliSecs", "_fmillisecs"},
      {"#Sin#degrees", "_fsin"},
      {"End", "_fend"},
      {"$DottedIP%IP", "_fdottedip"},
      {"_qdStrConcat", "__qdStrConcat"},
      {"_qdIntType", "__qdIntType"},
  };
  for (auto [signature, link] : cases) EXPECT_EQ(qd::linkNameOf(signature), link) << signature;
}

}  // namespace
