// The built-in assembler against GNU as: the same text must give the same module once
// both are linked the same way: every instruction form the encoder knows, jumps at the
// edges of the short form, and every program of the language and benchmark folders as
// the code generator writes it (release and debug). Then the errors of malformed text.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assembler.h"
#include "compile.h"
#include "abi/module_image.h"
#include "x86_assembler.h"

namespace {

namespace fs = std::filesystem;

// The result of linking one image: the code bytes after relocation, the global definitions by
// offset, and an error that stays empty on success.
struct Linked {
  std::string code;
  std::map<std::string, uint32_t> globals;  // definitions a program can name
  std::string error;
};

// Links an image at address 0, the runtime's symbols at made-up addresses derived from
// their names: two images that link to the same bytes run the same.
Linked link(const std::string& image) {
  Linked out;
  // Both assemblers' images go through the same parser, so a malformed image from either one fails
  // at the error checks in expectSameModule.
  std::optional<qd::ModuleImage> parsed = qd::parseModuleImage(image);
  if (!parsed) {
    out.error = "malformed image";
    return out;
  }
  out.code = std::string(parsed->code);
  // Every definition, local labels included, can be a relocation target. Names starting with '.'
  // are left out of globals, so only definitions a program can name are compared.
  std::map<std::string_view, uint32_t> defs;
  for (const qd::ModuleEntry& d : parsed->symbols) {
    defs[d.name] = d.offset;
    if (d.name[0] != '.') out.globals[std::string(d.name)] = d.offset;
  }
  // A name defined in the image resolves to its offset, since the image sits at address 0. Any
  // other name resolves to a made-up address between 0x40000000 and 0x40FFFFFF, taken from a hash
  // of the name. Both links in one run therefore see the same external addresses.
  auto target = [&](std::string_view name) -> int64_t {
    if (auto it = defs.find(name); it != defs.end()) return it->second;
    return int64_t(0x40000000 + std::hash<std::string_view>()(name) % 0x1000000);
  };
  // A relative field becomes the target minus the field's own offset plus the addend already
  // stored there. For example, a field at 0x20 holding -4 with a target of 0x100 becomes 0xDC.
  for (const qd::ModuleEntry& r : parsed->relative) {
    int32_t field;
    // memcpy reads and writes the field at any alignment, since relocated fields can sit at any
    // offset.
    std::memcpy(&field, &out.code[r.offset], 4);
    field = int32_t(target(r.name) - int64_t(r.offset) + field);
    std::memcpy(&out.code[r.offset], &field, 4);
  }
  for (const qd::ModuleEntry& r : parsed->absolute) {
    int64_t field;
    std::memcpy(&field, &out.code[r.offset], 8);
    // An absolute 8-byte field gets the target added to the addend it already holds.
    field += target(r.name);
    std::memcpy(&out.code[r.offset], &field, 8);
  }
  return out;
}

// The first differing byte, for a readable failure.
std::string firstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  char buf[160];
  std::snprintf(buf, sizeof buf, "sizes %zu and %zu, first difference at offset %zu (0x%zx)", a.size(), b.size(), i, i);
  return buf;
}

// Assembles one text with both GNU as and the built-in assembler, links both the same way, and
// requires identical bytes and identical global offsets. The ASSERTs stop the test when either
// assembly fails, so nothing is compared against empty output.
void expectSameModule(const std::string& text, const std::string& what) {
  std::string gnuError, ownError;
  std::string gnu = qbc::assembleModule(text, qbc::AssemblerKind::Gnu, &gnuError);
  std::string own = qbc::assembleModule(text, qbc::AssemblerKind::BuiltIn, &ownError);
  ASSERT_FALSE(gnu.empty()) << what << ": GNU as failed: " << gnuError;
  ASSERT_FALSE(own.empty()) << what << ": built-in assembler failed: " << ownError;
  Linked a = link(gnu), b = link(own);
  ASSERT_EQ(a.error, "");
  ASSERT_EQ(b.error, "");
  // EXPECT_TRUE on == rather than EXPECT_EQ avoids printing two whole code strings on a mismatch;
  // only the first difference is shown.
  EXPECT_TRUE(a.code == b.code) << what << ": " << firstDifference(a.code, b.code);
  EXPECT_EQ(a.globals, b.globals) << what;
}

// ---- every instruction form ----

const char* const kGpr64[] = {"rax", "rcx", "rdx", "rbx", "rsp", "rbp", "rsi", "rdi",
                              "r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15"};
const char* const kGpr32[] = {"eax", "ecx", "edx", "ebx", "esp", "ebp", "esi", "edi",
                              "r8d", "r9d", "r10d", "r11d", "r12d", "r13d", "r14d", "r15d"};
// All three tables list registers in their encoding order 0 to 15, so one index names the same
// register at 64, 32 and 8 bits. spl, bpl, sil and dil at 4 to 7 can be named only with a REX
// prefix.
const char* const kGpr8[] = {"al", "cl", "dl", "bl", "spl", "bpl", "sil", "dil",
                             "r8b", "r9b", "r10b", "r11b", "r12b", "r13b", "r14b", "r15b"};

// Addresses covering every ModRM/SIB case: each base (rsp/r12 need a SIB, rbp/r13 a
// displacement), indexes with scales, displacements at the edges of 8 bits, rip.
std::vector<std::string> addresses() {
  std::vector<std::string> out;
  for (const char* base : kGpr64)
    for (const char* disp : {"", "+0", "-8", "+127", "+128", "-128", "-129", "+4096"}) out.push_back(std::string("[") + base + disp + "]");
  // The indexes include rbp, r12 and r13, each with every scale. The r13 base is always given a
  // displacement.
  for (const char* index : {"rax", "rcx", "rbp", "r12", "r13", "r15"})
    for (const char* scale : {"", "*2", "*4", "*8"}) {
      out.push_back(std::string("[rbx+") + index + scale + "]");
      out.push_back(std::string("[r13+") + index + scale + "+16]");
    }
  // rip-relative forms cover a data label, a local label and an undefined external, with and
  // without an addend, and all of them leave relocations for link to fill.
  for (const char* rip : {"[rip+data]", "[rip+data+8]", "[rip+.Llocal]", "[rip+__external]", "[rip+__external+12]"})
    out.push_back(rip);
  return out;
}

// Builds one text holding every form. Registers are paired by index through (r*7+3)%16, (r*5+1)%16
// and (r*3+2)%16. Each of these is a permutation of 0 to 15, so every register appears as both the
// first and the second operand without listing all 256 pairs.
std::string instructionForms() {
  std::string t = "\t.intel_syntax noprefix\n\t.text\n\t.globl __MAIN\n__MAIN:\n";
  auto ins = [&](const std::string& s) { t += "\t" + s + "\n"; };
  std::vector<std::string> mems = addresses();
  // The immediates sit at the edges of the sign-extended 8-bit form and of 32 bits.
  const char* const immediates[] = {"0", "1", "-1", "127", "128", "-128", "-129", "2147483647", "-2147483648"};
  for (const char* op : {"add", "or", "adc", "sbb", "and", "sub", "xor", "cmp", "mov", "test"}) {
    for (int r = 0; r < 16; ++r) {
      ins(std::string(op) + " " + kGpr32[r] + ", " + kGpr32[(r * 7 + 3) % 16]);
      ins(std::string(op) + " " + kGpr64[r] + ", " + kGpr64[(r * 5 + 1) % 16]);
      ins(std::string(op) + " " + kGpr8[r] + ", " + kGpr8[(r * 3 + 2) % 16]);
      for (const char* imm : immediates) {
        ins(std::string(op) + " " + kGpr32[r] + ", " + imm);
        // The 64-bit form gets every immediate except 2147483647, which is given only to mov.
        if (std::string(imm) != "2147483647" || std::string(op) == "mov") ins(std::string(op) + " " + kGpr64[r] + ", " + imm);
      }
      ins(std::string(op) + " " + kGpr8[r] + ", 100");
    }
    for (const std::string& m : mems) {
      ins(std::string(op) + " dword ptr " + m + ", r9d");
      ins(std::string(op) + " qword ptr " + m + ", 1000");
      ins(std::string(op) + " byte ptr " + m + ", 7");
      // test is left out of the form that loads a register from memory, so it gets only the forms
      // that write memory.
      if (std::string(op) != "test") ins(std::string(op) + " rdx, qword ptr " + m);
    }
  }
  // Neither value fits a sign-extended 32-bit immediate, which puts mov's wider immediate
  // encodings to the test.
  ins("mov rax, 4294967295");
  ins("mov r11, -4294967296");
  for (const char* op : {"not", "neg", "mul", "div", "idiv", "inc", "dec", "imul"})
    for (int r = 0; r < 16; ++r) {
      ins(std::string(op) + " " + kGpr32[r]);
      ins(std::string(op) + " " + kGpr64[r]);
      // r*9 modulo the list size spreads the picks across the address list, so each operation
      // meets several different memory forms.
      ins(std::string(op) + " dword ptr " + mems[size_t(r) * 9 % mems.size()]);
    }
  for (const char* op : {"shl", "shr", "sar", "rol", "ror", "sal"})
    for (int r = 0; r < 16; ++r)
      for (const char* count : {"1", "5", "31", "cl"}) {
        ins(std::string(op) + " " + kGpr32[r] + ", " + count);
        ins(std::string(op) + " " + kGpr64[r] + ", " + count);
      }
  for (int r = 0; r < 16; ++r) {
    ins(std::string("push ") + kGpr64[r]);
    ins(std::string("pop ") + kGpr64[r]);
    ins(std::string("imul ") + kGpr32[r] + ", " + kGpr32[15 - r]);
    ins(std::string("imul ") + kGpr32[r] + ", " + kGpr32[15 - r] + ", 100");
    ins(std::string("imul ") + kGpr64[r] + ", " + kGpr64[15 - r] + ", 1000");
    ins(std::string("imul ") + kGpr32[r] + ", 3");
    ins(std::string("imul ") + kGpr32[r] + ", dword ptr " + mems[size_t(r) * 13 % mems.size()]);
    ins(std::string("movzx ") + kGpr32[r] + ", " + kGpr8[15 - r]);
    ins(std::string("movzx ") + kGpr32[r] + ", byte ptr " + mems[size_t(r) * 7 % mems.size()]);
    ins(std::string("movsx ") + kGpr64[r] + ", " + kGpr8[r]);
    ins(std::string("movsxd ") + kGpr64[r] + ", " + kGpr32[15 - r]);
    ins(std::string("movsxd ") + kGpr64[r] + ", dword ptr " + mems[size_t(r) * 5 % mems.size()]);
    ins(std::string("lea ") + kGpr64[r] + ", " + mems[size_t(r) * 11 % mems.size()]);
    ins(std::string("lea ") + kGpr32[r] + ", " + mems[size_t(r) * 3 % mems.size()]);
    // setcc goes on every fourth register (al, spl, r8b, r12b) and cmovcc on every fifth. This
    // keeps the text smaller while still reaching registers that need a REX prefix.
    for (const char* cc : {"e", "ne", "l", "ge", "g", "le", "a", "ae", "b", "be", "p", "np", "z", "nz", "s", "o"}) {
      if (r % 4 == 0) ins(std::string("set") + cc + " " + kGpr8[r]);
      if (r % 5 == 0) ins(std::string("cmov") + cc + " " + kGpr32[r] + ", " + kGpr32[r / 2]);
    }
    ins(std::string("call ") + kGpr64[r]);
    ins(std::string("jmp ") + kGpr64[r]);
  }
  for (const char* op : {"cdq", "cqo", "cdqe", "ret", "nop", "leave", "ud2", "int3"}) ins(op);
  for (const char* m : {"[rip+slot]", "[rax+8]", "[r12]"}) {
    ins(std::string("call qword ptr ") + m);
    ins(std::string("jmp qword ptr ") + m);
  }
  // Calls to an external, to a global defined here and to a local label, each resolved by link in
  // its own way.
  ins("call __external");
  ins("call __MAIN");
  ins("call .Llocal");
  for (const char* op : {"movss", "movsd", "movaps", "movups", "addss", "subss", "mulss", "divss", "sqrtss", "minss",
                         "maxss", "ucomiss", "comiss", "xorps", "andps", "andnps", "orps", "addsd", "subsd", "mulsd",
                         "divsd", "sqrtsd", "cvtss2sd", "cvtsd2ss", "ucomisd"})
    for (int x = 0; x < 16; x += 3) {
      ins(std::string(op) + " xmm" + std::to_string(x) + ", xmm" + std::to_string(15 - x));
      ins(std::string(op) + " xmm" + std::to_string(x) + ", " + mems[size_t(x) * 17 % mems.size()]);
      // Only the move operations also get the store form, with memory as the destination.
      if (std::string(op).substr(0, 3) == "mov") ins(std::string(op) + " " + mems[size_t(x) * 19 % mems.size()] + ", xmm" + std::to_string(x));
    }
  for (int x = 0; x < 16; x += 5)
    for (int r = 0; r < 16; r += 3) {
      std::string xr = "xmm" + std::to_string(x);
      ins("cvtsi2ss " + xr + ", " + kGpr32[r]);
      ins("cvtsi2ss " + xr + ", " + kGpr64[r]);
      ins("cvtsi2ss " + xr + ", dword ptr [rbp-16]");
      ins("cvtsi2sd " + xr + ", " + kGpr32[r]);
      ins(std::string("cvtss2si ") + kGpr32[r] + ", " + xr);
      ins(std::string("cvttss2si ") + kGpr64[r] + ", " + xr);
      ins(std::string("cvtss2si ") + kGpr32[r] + ", dword ptr [rip+data]");
      ins(std::string("movd ") + xr + ", " + kGpr32[r]);
      ins(std::string("movd ") + kGpr32[r] + ", " + xr);
      ins(std::string("movq ") + xr + ", " + kGpr64[r]);
      ins(std::string("movq ") + kGpr64[r] + ", " + xr);
    }
  ins("movss dword ptr [rip+data+4], xmm15");
  ins("mov dword ptr [rip+data], 1000");
  ins("add qword ptr [rip+__external], 5");
  // .Llocal is defined after all its uses, so both assemblers must resolve forward references to
  // it.
  t += ".Llocal:\n\tret\n";
  // 4294967295 and -1 each fill 32 bits of .long. The .quad entries hold addresses and addends,
  // which become absolute relocations.
  t += "\t.data\n\t.balign 16\n\t.globl data\ndata:\t.long 1, -1, 4294967295, 0\n\t.quad data, data+8, __external, __external+16, .Llocal, slot\n";
  t += "\t.byte 0, 255, -128\n\t.short 1, 65535\n\t.zero 5\n\t.balign 8\nslot:\t.quad 0\n";
  // The string escapes cover a quote, a backslash, octal values and a newline. .LF0 is a local
  // label in .rodata after an alignment of 4.
  t += "\t.section .rodata\n\t.asciz \"quote \\\" backslash \\\\ octal \\001\\377 \\n\"\n\t.ascii \"abc\"\n\t.balign 4\n.LF0:\t.long 1069547520\n";
  return t;
}

TEST(BuiltInAssembler, EveryInstructionFormMatchesGnuAs) { expectSameModule(instructionForms(), "instruction forms"); }

// Jumps whose displacement is at the edges of the short form, forward and backward, and a
// chain in which each growing jump pushes the next one out of reach.
TEST(BuiltInAssembler, JumpSizesMatchGnuAs) {
  // For a backward jmp the displacement is -(gap + 2), so 126 nops give -128, the last that fits a
  // short jump, and 127 give -129. Forward jumps over gap nops fit up to 127.
  std::string t = "\t.intel_syntax noprefix\n\t.text\n\t.globl __MAIN\n__MAIN:\n";
  int label = 0;
  for (int gap : {0, 1, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 200}) {
    for (const char* jump : {"jmp", "jle", "jnz"}) {
      // The running counter gives every jump its own label.
      std::string l = ".L" + std::to_string(label++);
      t += "\t" + std::string(jump) + " " + l + "\n";
      for (int i = 0; i < gap; ++i) t += "\tnop\n";
      t += l + ":\n";
      std::string back = ".L" + std::to_string(label++);
      t += back + ":\n";
      for (int i = 0; i < gap; ++i) t += "\tnop\n";
      t += "\t" + std::string(jump) + " " + back + "\n";
    }
  }
  // Each je's target lies past all the later je's, so its distance depends on the sizes chosen for
  // them.
  for (int i = 0; i < 40; ++i) t += "\tje .Lchain" + std::to_string(i) + "\n";
  for (int i = 0; i < 40; ++i) {
    for (int k = 0; k < 3; ++k) t += "\tnop\n";
    t += ".Lchain" + std::to_string(i) + ":\n";
  }
  // Jumps to names not defined here are resolved by link as externals. .Lfar lies past 300 zero
  // bytes, beyond the short form's reach.
  t += "\tjmp __external\n\tjne __elsewhere\n\tjmp .Lfar\n\t.zero 300\n.Lfar:\n\tret\n";
  expectSameModule(t, "jumps");
}

// ---- programs as the code generator writes them ----

const qbc::CommandTable& runtimeCommands() {
  // The table is loaded once from the runtime library and then shared by every test. If loading
  // fails, the failure is recorded and an empty table is used instead.
  static const qbc::CommandTable table = [] {
    std::string error;
    std::optional<qbc::CommandTable> t = qbc::loadRuntimeCommands(QUENDEL_RUNTIME_LIBRARY, &error);
    if (!t) ADD_FAILURE() << error;
    return t ? std::move(*t) : qbc::CommandTable{};
  }();
  return table;
}

TEST(BuiltInAssembler, EveryProgramMatchesGnuAs) {
  std::vector<fs::path> programs;
  for (const char* folder : {QUENDEL_SOURCE_DIR "/tests/language", QUENDEL_SOURCE_DIR "/bench/compiler", QUENDEL_SOURCE_DIR "/samples"}) {
    std::error_code ec;
    // The error_code ends the loop for a missing or unreadable folder, which then adds no
    // programs.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".bas") programs.push_back(it->path());
  }
  // At least ten programs are required, so a wrong path cannot pass with nothing compared.
  ASSERT_GE(programs.size(), 10u);
  for (const fs::path& program : programs)
    for (bool debug : {false, true}) {
      qbc::CompileOptions options;
      options.debug = debug;
      // With assemble off, only the assembly text is produced, and expectSameModule passes it to
      // both assemblers.
      options.assemble = false;
      // Declaration files are looked up in the program's own folder.
      options.declarationFiles = qbc::findDeclarationFiles(program.parent_path().string());
      qbc::Diagnostics diags;
      qbc::CompileResult result;
      ASSERT_TRUE(qbc::compileProgram(program.string(), qbc::diskLoader(), runtimeCommands(), options, diags, result))
          << program << "\n" << diags.format();
      expectSameModule(result.assembly, program.filename().string() + (debug ? " (debug)" : ""));
    }
}

// A program whose text comes in several pieces: assembled while it is generated, it gives
// the module that the whole text gives at once.
TEST(BuiltInAssembler, PiecesAssembledAlongsideGenerationGiveTheSameModule) {
  // 200 functions, each with 12 blocks of locals, string joins, object fields and loops, make the
  // assembly text large enough to come in several pieces.
  std::string source = "Type Rec\n  Field a, b#, c$\nEnd Type\nGlobal total\n";
  for (int f = 0; f < 200; ++f) {
    source += "Function work" + std::to_string(f) + "(x, y# = 1.5)\n";
    for (int k = 0; k < 12; ++k) {
      std::string v = "v" + std::to_string(k);
      source += "  Local " + v + " = x * " + std::to_string(k) + " + " + std::to_string(f) + "\n";
      source += "  s$ = \"item\" + " + v + " + Str(y) : r.Rec = New Rec : r\\c = s\n";
      source += "  For i = 1 To 3 : total = total + i * " + v + " : Next\n";
    }
    source += "  Return total + y\nEnd Function\n";
  }
  // The loader returns the same source for any name asked for.
  auto load = [&](const std::string&) -> std::optional<std::string> { return source; };
  qbc::CompileOptions options;
  qbc::Diagnostics diags;
  qbc::CompileResult piecewise, whole;
  // With default options the program is assembled while it is compiled, which fills
  // piecewise.image. toolError is printed on failure.
  ASSERT_TRUE(qbc::compileProgram("big.bas", load, runtimeCommands(), options, diags, piecewise)) << diags.format() << piecewise.toolError;
  // The same options with assembling off give the whole text in whole.assembly.
  options.assemble = false;
  ASSERT_TRUE(qbc::compileProgram("big.bas", load, runtimeCommands(), options, diags, whole));
  // size_t(2) << 20 is 2,097,152 bytes.
  ASSERT_GT(whole.assembly.size(), size_t(2) << 20) << whole.assembly.size() << " bytes: the text should make several pieces";
  std::string error;
  // Assembling the whole text at once must give an image byte for byte equal to the one assembled
  // in pieces.
  EXPECT_TRUE(piecewise.image == qbc::assembleBuiltIn(whole.assembly, &error)) << error;
}

// ---- malformed text ----

TEST(BuiltInAssembler, MalformedTextIsReportedWithItsLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"\tmov eax", "operands not supported"},
      {"\tmov eax, ebx, ecx, edx", "too many operands"},
      {"\tmov eax,", "missing operand"},
      {"\tfrobnicate eax", "unknown instruction"},
      {"\tjq .L1", "unknown instruction"},
      {"\tmov eax, qword ptr [rax]", "operand sizes differ"},
      {"\tmov dword ptr [rax], rbx", "operand sizes differ"},
      {"\tmov [rax], 1", "the operand size is not given"},
      {"\tadd eax, 4294967296", "immediate out of range"},
      {"\tmov eax, [rax", "a memory operand must end with ']'"},
      {"\tmov eax, [rax*3]", "bad scale"},
      {"\tmov eax, [rsp*2]", "bad address registers"},
      {"\tmov eax, [eax]", "bad address register"},
      {"\tmov eax, [rip+rax]", "rip takes no other register"},
      {"\tmov eax, [rax+symbol]", "bad memory operand"},
      {"\tmov eax, [16]", "a memory operand needs a register"},
      {"\tmov eax, dword ptr ebx", "a size applies to memory operands only"},
      {"\tmov eax, 12abc", "bad operand '12abc'"},
      {"\tjmp .L1+4", "a jump target takes no offset"},
      {"\t.byte 256", "value out of range"},
      {"\t.long .L1", "only .quad can hold an address"},
      {"\t.asciz \"open", "a quoted text is expected"},
      {"\t.asciz \"a\\q\"", "unknown escape in a text"},
      {"\t.balign 3", "bad alignment"},
      {"\t.zero -1", "bad size"},
      {"\t.zero 300000000", "the section is too large"},
      {"\t.att_syntax", "unknown directive"},
      {"\t.intel_syntax prefix", "only Intel syntax without prefixes is read"},
      {"__MAIN:", "'__MAIN' is already defined"},
      {"\t+++", "a statement must start with a name"},
      {"\tjmp .Lnowhere", "undefined label '.Lnowhere'"},
  };
  for (const Case& c : cases) {
    std::string text = "\t.intel_syntax noprefix\n\t.text\n__MAIN:\n\tnop\n" + std::string(c.line) + "\n\tret\n";
    std::string error;
    // A failed assembly returns an empty image and writes the message into error.
    EXPECT_EQ(qbc::assembleBuiltIn(text, &error), "") << c.line;
    std::string expected = "assembly line 5: " + std::string(c.message);
    // An undefined label is found once the whole text is read; it names no line of its own.
    if (std::string(c.message).rfind("undefined", 0) == 0) expected = std::string(c.message);
    // The message is searched for rather than compared, so text around it is allowed.
    EXPECT_NE(error.find(expected), std::string::npos) << c.line << " gave: " << error;
  }
  std::string error;
  // A nop comes before __MAIN here, and the otherwise valid text is refused because __MAIN does
  // not come first.
  EXPECT_EQ(qbc::assembleBuiltIn("\t.text\n\tnop\n__MAIN:\n\tret\n", &error), "");
  EXPECT_NE(error.find("__MAIN must begin the code"), std::string::npos) << error;
}

}  // namespace
