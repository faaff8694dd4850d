// Reading module images and linking them: relocation arithmetic, precedence of the
// module's own definitions, far stubs, and refusal of malformed images.
#include <gtest/gtest.h>

#include <cstring>

#include "abi/linker.h"
#include "abi/module_image.h"

namespace {

// The runtime function that linked code reaches through "_fanswer". Its result, 4242, is
// distinctive, so a call that returns it must have landed here.
extern "C" int answerFromRuntime() { return 4242; }

// Gives the four bytes of v as they lie in memory. On a little-endian host these are the
// little-endian 32-bit fields used in code and image tables.
std::string le32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// Uses memcpy because the call field at offset 5 is not 4-byte aligned.
int32_t field32(void* base, size_t offset) {
  int32_t v;
  std::memcpy(&v, static_cast<char*>(base) + offset, 4);
  return v;
}

// sub rsp,8 ; call rel32 (field at 5) ; add rsp,8 ; ret ; then 16 bytes of data
std::string callingCode() {
  // The call's rel32 field takes bytes 5 to 8, so the instruction after the call starts at 9. The
  // linker fills the field.
  std::string code = "\x48\x83\xec\x08\xe8" + le32(uint32_t(-4)) + "\x48\x83\xc4\x08\xc3";
  // Pads the 14 bytes of instructions to 32, so that offset 20 and the data bytes lie inside the
  // code.
  code.resize(32, '\0');
  return code;
}

// Runtime symbols by link name. "_fanswer" is a real function, so linked calls can run. "_fdelay"
// is a plain number that is only ever written into data, never called.
qd::SymbolMap runtimeMap() {
  return {{"_fanswer", reinterpret_cast<uintptr_t>(&answerFromRuntime)}, {"_fdelay", 0x1234}};
}

// The target is defined at 20 and the field sits at 5. For base b the field holds (b+20)-(b+5)-4 =
// 11, the distance from the field's end at 9 to 20.
TEST(Linker, RelativeFieldHoldsTargetMinusFieldMinusFour) {
  std::string code = callingCode();
  // The fields are, in order: code, definitions, relative fields, absolute fields. Each entry is a
  // name and an offset into the code.
  qd::ModuleImage image{code, {{"target", 20}}, {{"target", 5}}, {}};
  qd::SymbolMap runtime;
  qd::LinkResult r = qd::linkModule(image, runtime);
  ASSERT_EQ(r.status, qd::LinkResult::Status::Ok);
  uintptr_t base = reinterpret_cast<uintptr_t>(r.entry);
  EXPECT_EQ(field32(r.entry, 5), int32_t((base + 20) - (base + 5) - 4));
}

// The 8-byte field at 16 already holds 8, which is kept as an addend. With "data" at 4 the field
// becomes base+4+8. The field at 8 starts as 0, so it gets exactly 0x1234.
TEST(Linker, AbsoluteFieldAddsTheAddress) {
  std::string code(24, '\0');
  uint64_t addend = 8;
  std::memcpy(&code[16], &addend, 8);
  qd::ModuleImage image{code, {{"data", 4}}, {}, {{"data", 16}, {"_fdelay", 8}}};
  qd::LinkResult r = qd::linkModule(image, runtimeMap());
  ASSERT_EQ(r.status, qd::LinkResult::Status::Ok);
  uint64_t a, b;
  std::memcpy(&a, static_cast<char*>(r.entry) + 16, 8);
  std::memcpy(&b, static_cast<char*>(r.entry) + 8, 8);
  EXPECT_EQ(a, reinterpret_cast<uintptr_t>(r.entry) + 4 + 8);
  EXPECT_EQ(b, 0x1234u);
}

// The runtime also offers "_fdelay", but the module's own definition at 12 must win, so the field
// gets base+12 and not 0x1234.
TEST(Linker, ModuleDefinitionsWinOverRuntimeSymbols) {
  std::string code(16, '\0');
  qd::ModuleImage image{code, {{"_fdelay", 12}}, {}, {{"_fdelay", 0}}};
  qd::LinkResult r = qd::linkModule(image, runtimeMap());
  ASSERT_EQ(r.status, qd::LinkResult::Status::Ok);
  uint64_t v;
  std::memcpy(&v, r.entry, 8);
  EXPECT_EQ(v, reinterpret_cast<uintptr_t>(r.entry) + 12);
}

// Neither the module nor the runtime defines the name. The result reports it exactly as the image
// spells it, mixed case included, and gives no entry.
TEST(Linker, MissingSymbolIsNamedAsWritten) {
  std::string code = callingCode();
  qd::ModuleImage image{code, {}, {{"_fMilliSecs", 5}}, {}};
  qd::LinkResult r = qd::linkModule(image, runtimeMap());
  EXPECT_EQ(r.status, qd::LinkResult::Status::MissingSymbol);
  EXPECT_EQ(r.missingSymbol, "_fMilliSecs");
  EXPECT_EQ(r.entry, nullptr);
}

// Calls into the runtime work whether the code lands near the runtime or far from it.
TEST(Linker, CallsReachTheRuntimeNearAndFar) {
  std::string code = callingCode();
  qd::ModuleImage image{code, {}, {{"_fanswer", 5}}, {}};
  // With hint 0 the code may land anywhere. With kFarPlacement the code must land out of rel32
  // reach of the runtime, as the check below insists.
  for (uintptr_t hint : {uintptr_t(0), qd::kFarPlacement}) {
    qd::LinkResult r = qd::linkModule(image, runtimeMap(), {hint});
    ASSERT_EQ(r.status, qd::LinkResult::Status::Ok);
    intptr_t distance = reinterpret_cast<intptr_t>(r.entry) - reinterpret_cast<intptr_t>(&answerFromRuntime);
    // A rel32 call spans only the signed 32-bit range. Beyond that range, exactly one far stub
    // must carry the call.
    bool far = distance > INT32_MAX || distance < INT32_MIN;
    EXPECT_EQ(r.farStubs, far ? 1u : 0u);
    if (hint) {
      EXPECT_TRUE(far) << "the far placement did not take";
    }
    // The code leaves the callee's return register untouched, so calling the entry returns 4242
    // only if the call reached answerFromRuntime.
    EXPECT_EQ(reinterpret_cast<int (*)()>(r.entry)(), 4242);
  }
}

// A serialised image is laid out as: a four-byte code length, the code, then three tables. Each
// table is a four-byte count followed by entries, and each entry is a NUL-terminated name plus a
// four-byte offset.
std::string image(std::string code, std::string tables) { return le32(uint32_t(code.size())) + code + tables; }
std::string entry(const std::string& name, uint32_t offset) { return name + '\0' + le32(offset); }
const std::string kNoEntries = le32(0);

TEST(ModuleImage, ReadsAWellFormedImage) {
  std::string bytes = image("ABCDEFGH", le32(1) + entry("__MAIN", 0) + le32(1) + entry("x", 4) + le32(1) + entry("y", 0));
  auto parsed = qd::parseModuleImage(bytes);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->code, "ABCDEFGH");
  EXPECT_EQ(parsed->symbols[0].name, "__MAIN");
  EXPECT_EQ(parsed->relative[0].offset, 4u);
  // Writing the parsed image and reading it back must keep the last table intact.
  EXPECT_EQ(qd::parseModuleImage(qd::writeModuleImage(*parsed))->absolute[0].name, "y");
}

TEST(ModuleImage, RefusesMalformedImages) {
  const std::string code = "ABCDEFGH";
  // With 8 code bytes, a definition must sit below 8. A 4-byte relative field at 5 ends at 9, and
  // an 8-byte absolute field at 1 also ends at 9, so both pass the end.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"code size beyond the file", le32(100) + code},
      {"missing tables", le32(8) + code},
      {"definition count beyond the file", image(code, le32(1000000) + entry("a", 0))},
      {"name without terminator", image(code, le32(1) + "abc")},
      {"definition at the code size", image(code, le32(1) + entry("a", 8) + kNoEntries + kNoEntries)},
      {"relative field passing the end", image(code, kNoEntries + le32(1) + entry("a", 5) + kNoEntries)},
      {"absolute field passing the end", image(code, kNoEntries + kNoEntries + le32(1) + entry("a", 1))},
      {"offset far outside", image(code, kNoEntries + le32(1) + entry("a", 0xFFFFFFFF) + kNoEntries)},
      {"truncated offset", image(code, le32(1) + std::string("a\0", 2) + "\x01")},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(qd::parseModuleImage(bytes)) << what;
}

// The file is launcher bytes, then the image, then a trailer giving the image size. A file with no
// trailer is refused, and so is a trailer that claims more bytes than precede it.
TEST(ModuleImage, FindsAnImageAppendedBehindATrailer) {
  std::string img = image("XY", kNoEntries + kNoEntries + kNoEntries);
  std::string file = "launcher bytes" + img + qd::makeTrailer(img.size());
  auto found = qd::findAppendedImage(file);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, img);
  EXPECT_FALSE(qd::findAppendedImage("launcher bytes only"));
  std::string lying = "x" + qd::makeTrailer(1000);
  EXPECT_FALSE(qd::findAppendedImage(lying));
}

}  // namespace
