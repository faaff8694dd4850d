// Machine-code encoding of the x86-64 instructions the code generator writes, in the
// forms GNU as picks for the same Intel-syntax text (shortest immediate and displacement,
// the register-to-register "store" opcodes), so that both assemblers give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qbc::x86 {

enum class OperandKind : uint8_t { None, Reg, Xmm, Imm, Mem, Symbol };

struct Operand {
  OperandKind kind = OperandKind::None;
  uint8_t size = 0;       // Reg: 1, 2, 4 or 8; Mem: from "byte/word/dword/qword/xmmword ptr", 0 if not given
  int8_t reg = -1;        // Reg and Xmm: 0-15
  bool byteRex = false;   // spl, bpl, sil, dil: reachable only with a REX prefix
  int8_t base = -1;       // Mem: base register, -1 none
  int8_t index = -1;      // Mem: index register, -1 none
  uint8_t scale = 1;      // Mem: 1, 2, 4 or 8
  bool rip = false;       // Mem: [rip+...]
  int64_t value = 0;      // Imm: the value; Mem: the displacement; Symbol: the addend
  int32_t symbol = -1;    // Mem with rip: the symbol it refers to (or -1); Symbol: the target
};

// Parses a register name ("eax", "r10d", "sil", "xmm8"); false when `name` is none.
bool parseRegister(std::string_view name, Operand& out);

struct Encoded {
  uint8_t bytes[16];
  uint8_t length = 0;
  // A 32-bit field holding the distance from the end of the instruction to `symbol`
  // plus `addend` (a rip-relative operand or a call); fieldAt < 0 when there is none.
  int8_t fieldAt = -1;
  int32_t symbol = -1;
  int64_t addend = 0;
};

// Encodes one instruction; false with *error set for a mnemonic or an operand form it
// does not know. Jumps to symbols are not encoded here (see encodeBranch): the
// assembler chooses their size.
bool encode(std::string_view mnemonic, const Operand* operands, int count, Encoded& out, std::string* error);

// The condition code of a "j"/"set"/"cmov" suffix ("e", "nz", "ge"...); -1 when unknown.
int conditionCode(std::string_view suffix);

// A jump to a symbol: `condition` -1 for jmp, else a condition code; `longForm` picks
// rel32 over rel8. The displacement field is left zero: `fieldAt` tells where it is.
void encodeBranch(int condition, bool longForm, Encoded& out);

}  // namespace qbc::x86
