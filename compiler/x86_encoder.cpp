// x86-64 instruction encoding: one handler per instruction family, chosen by mnemonic
// from a table; every handler reduces to one ModRM-style encoding (prefix, REX, opcode,
// ModRM/SIB/displacement, immediate).
#include "x86_encoder.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "name_table.h"

namespace qbc::x86 {
namespace {

using K = OperandKind;

// ---- the encoding itself ----

bool fitsInt8(int64_t v) { return v >= -128 && v <= 127; }
// This covers the signed 32-bit fields: rel32, disp32 and the imm32 that 64-bit operations
// sign-extend.
bool fitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// One instruction in the general shape: [prefix] [REX] opcode [ModRM [SIB] [disp]] [imm].
struct Shape {
  uint8_t prefix = 0;          // 0x66, 0xF2 or 0xF3
  bool wide = false;           // REX.W
  uint8_t opcode[3] = {};
  int opcodeLength = 1;
  int regField = -1;           // ModRM.reg: a register number or an opcode extension; -1: no ModRM
  const Operand* rm = nullptr; // ModRM.rm operand
  int opcodeRegister = -1;     // register added to the last opcode byte (push, mov r, imm)
  int immediateSize = 0;
  int64_t immediate = 0;
  bool byteRex = false;        // an spl/bpl/sil/dil operand
};

// It appends bytes to out.bytes at out.length, in the order emit() calls them.
class Writer {
 public:
  explicit Writer(Encoded& out) : out_(out) {}

  // The prefix (66, F2 or F3) is written before REX, and REX right before the opcode, as x86-64
  // requires; SSE forms rely on this order.
  void emit(const Shape& s) {
    if (s.prefix) byte(s.prefix);
    uint8_t rex = 0;
    // REX bits are W=8 (64-bit), R=4 (reg field ≥ 8), X=2 (index ≥ 8) and B=1 (base, rm register
    // or opcode register ≥ 8): "add r9, rax" gets 0x49.
    if (s.wide) rex |= 8;
    if (s.regField >= 8) rex |= 4;
    if (s.rm && s.rm->kind == K::Mem && s.rm->index >= 8) rex |= 2;
    if (s.rm && (s.rm->kind == K::Mem ? s.rm->base >= 8 : s.rm->reg >= 8)) rex |= 1;
    if (s.opcodeRegister >= 8) rex |= 1;
    // A plain 0x40 is written for a byte operand numbered 4–7, so those numbers mean spl, bpl, sil
    // and dil.
    if (rex || s.byteRex) byte(0x40 | rex);
    for (int i = 0; i < s.opcodeLength; ++i) {
      uint8_t op = s.opcode[i];
      // An opcode register puts its low 3 bits into the last opcode byte; its high bit went into
      // REX.B above.
      if (i == s.opcodeLength - 1 && s.opcodeRegister >= 0) op |= s.opcodeRegister & 7;
      byte(op);
    }
    // The immediate size is passed on so a rip-relative field can account for the bytes that
    // follow it.
    if (s.regField >= 0) modrm(s.regField & 7, *s.rm, s.immediateSize);
    immediate(s.immediate, s.immediateSize);
  }

 private:
  void byte(uint8_t b) { out_.bytes[out_.length++] = b; }

  void immediate(int64_t v, int size) {
    for (int i = 0; i < size; ++i) byte(uint8_t(uint64_t(v) >> (8 * i)));
  }

  // `trailing`: immediate bytes after the displacement, which a rip-relative field's
  // distance must also skip.
  void modrm(int reg, const Operand& rm, int trailing) {
    // Register operands use mod 11.
    if (rm.kind != K::Mem) {
      byte(uint8_t(0xC0 | reg << 3 | (rm.reg & 7)));
      return;
    }
    if (rm.rip) {
      // mod 00 with rm 101 means rip plus disp32.
      byte(uint8_t(0x05 | reg << 3));
      // With no symbol, the number is written as the displacement itself.
      if (rm.symbol < 0) return immediate(rm.value, 4);
      out_.fieldAt = int8_t(out_.length);
      out_.symbol = rm.symbol;
      // The distance counts from the end of the instruction, which lies 4 + trailing bytes past
      // the field's start: "[rip+x]" followed by an imm8 gives addend -5.
      out_.addend = rm.value - 4 - trailing;
      immediate(0, 4);
      return;
    }
    // With no base, the SIB byte uses base 101 under mod 00, which means disp32 with no base; an
    // index of 100 means no index.
    if (rm.base < 0) {  // [index*scale + disp32] or [disp32]
      byte(uint8_t(0x04 | reg << 3));
      byte(uint8_t(scaleBits(rm.scale) << 6 | (rm.index >= 0 ? rm.index & 7 : 4) << 3 | 5));
      immediate(rm.value, 4);
      return;
    }
    // mod 00 has no displacement, but low bits 101 under mod 00 mean disp32, so [rbp] and [r13]
    // take mod 01 with a zero disp8; [rbp-8] gets mod 01 with F8, and [rax+200] gets mod 10.
    int mod = rm.value == 0 && (rm.base & 7) != 5 ? 0 : fitsInt8(rm.value) ? 1 : 2;
    // rm 100 means a SIB byte follows, so an rsp or r12 base needs one even without an index: "mov
    // eax, [rsp+8]" gives 8B 44 24 08.
    bool sib = rm.index >= 0 || (rm.base & 7) == 4;
    byte(uint8_t(mod << 6 | reg << 3 | (sib ? 4 : rm.base & 7)));
    if (sib) byte(uint8_t(scaleBits(rm.scale) << 6 | (rm.index >= 0 ? rm.index & 7 : 4) << 3 | (rm.base & 7)));
    immediate(rm.value, mod == 1 ? 1 : mod == 2 ? 4 : 0);
  }

  // Scales 1, 2, 4 and 8 map to 0–3; anything else is read as 1.
  static int scaleBits(int scale) { return scale == 8 ? 3 : scale == 4 ? 2 : scale == 2 ? 1 : 0; }

  Encoded& out_;
};

// ---- operand checks ----

bool isReg(const Operand& o) { return o.kind == K::Reg; }
bool isXmm(const Operand& o) { return o.kind == K::Xmm; }
bool isMem(const Operand& o) { return o.kind == K::Mem; }
bool isImm(const Operand& o) { return o.kind == K::Imm; }
bool isRm(const Operand& o) { return isReg(o) || isMem(o); }
bool isXmmOrMem(const Operand& o) { return isXmm(o) || isMem(o); }

struct Context {
  const Operand* ops;
  int count;
  Encoded& out;
  std::string* error;

  bool fail(const char* why) {
    *error = why;
    return false;
  }
  bool bad() { return fail("operands not supported"); }

  // The shape is taken by value, so setting byteRex changes only this copy.
  bool emit(Shape s) {
    for (int i = 0; i < count; ++i)
      if (ops[i].kind == K::Reg && ops[i].byteRex) s.byteRex = true;
    Writer(out).emit(s);
    return true;
  }

  // The operand size of a register/memory pair: the register decides; a memory operand
  // that names a different size is an error.
  int sizeOf(const Operand& a, const Operand& b) {
    // "mov qword ptr [rax], ecx" takes size 4 from ecx, differs from the stated 8, and returns 0;
    // an unsized memory operand takes the register's size.
    int size = isReg(a) ? a.size : isReg(b) ? b.size : a.size ? a.size : b.size;
    for (const Operand* o : {&a, &b})
      if (isMem(*o) && o->size && o->size != size) return 0;
    return size;
  }
};

// A general-purpose shape for an operand size: 0x66 for 16 bits, REX.W for 64.
Shape sized(int size) {
  Shape s;
  // 16 bits get the 0x66 prefix and 64 bits get REX.W; 8 and 32 bits get neither.
  s.prefix = size == 2 ? 0x66 : 0;
  s.wide = size == 8;
  return s;
}

// Only a pointer to the rm operand is kept, so the operand must outlive emit(); the operands
// handed to encode() do.
Shape withModrm(Shape s, std::initializer_list<uint8_t> opcode, int regField, const Operand& rm) {
  std::copy(opcode.begin(), opcode.end(), s.opcode);
  s.opcodeLength = int(opcode.size());
  s.regField = regField;
  s.rm = &rm;
  return s;
}

Shape withImmediate(Shape s, int size, int64_t value) {
  s.immediateSize = size;
  s.immediate = value;
  return s;
}

// A 32-bit operation's immediate may be written unsigned ("and eax, 4294967295").
int64_t normalise(int64_t v, int size) {
  // "and eax, 4294967295" becomes -1, which then fits the sign-extended imm8 form.
  if (size == 4 && v > INT32_MAX && v <= int64_t(UINT32_MAX)) return v - (int64_t(1) << 32);
  if (size == 2 && v > INT16_MAX && v <= int64_t(UINT16_MAX)) return v - (int64_t(1) << 16);
  if (size == 1 && v > INT8_MAX && v <= int64_t(UINT8_MAX)) return v - 256;
  return v;
}

// Sizes 4 and 8 both check against int32, since 64-bit operations take a sign-extended imm32.
bool immediateFits(int64_t v, int size) {
  switch (size) {
    case 1: return fitsInt8(v);
    case 2: return v >= INT16_MIN && v <= INT16_MAX;
    default: return fitsInt32(v);
  }
}

// ---- instruction families; `param` comes from the mnemonic table ----

// add or adc sbb and sub xor cmp: param is the operation number (0-7).
bool arithmetic(Context& c, int n) {
  // n selects both the opcode row (8n) and the ModRM extension /n.
  if (c.count != 2) return c.bad();
  const Operand &dst = c.ops[0], &src = c.ops[1];
  if (isRm(dst) && isReg(src)) {
    int size = c.sizeOf(dst, src);
    if (!size) return c.fail("operand sizes differ");
    // The r/m, reg form is 8n + 1 (8n for bytes): sub (n = 5) gives 0x29.
    return c.emit(withModrm(sized(size), {uint8_t(8 * n + (size == 1 ? 0 : 1))}, src.reg, dst));
  }
  if (isReg(dst) && isMem(src)) {
    int size = c.sizeOf(dst, src);
    if (!size) return c.fail("operand sizes differ");
    // The reg, r/m form is 8n + 3 (8n + 2 for bytes).
    return c.emit(withModrm(sized(size), {uint8_t(8 * n + (size == 1 ? 2 : 3))}, dst.reg, src));
  }
  if (isRm(dst) && isImm(src)) {
    int size = dst.size;
    if (!size) return c.fail("the operand size is not given");
    int64_t v = normalise(src.value, size);
    if (!immediateFits(v, size)) return c.fail("immediate out of range");
    if (size == 1) {
      // The short AL form 8n + 4 with an imm8 needs no ModRM.
      if (isReg(dst) && dst.reg == 0) return c.emit(withImmediate(Shape{.opcode = {uint8_t(8 * n + 4)}}, 1, v));
      return c.emit(withImmediate(withModrm(sized(1), {0x80}, n, dst), 1, v));
    }
    // The sign-extended imm8 form 83 /n: "sub rsp, 40" gives 48 83 EC 28.
    if (fitsInt8(v)) return c.emit(withImmediate(withModrm(sized(size), {0x83}, n, dst), 1, v));
    int immSize = size == 2 ? 2 : 4;
    // An immediate that does not fit imm8, with the destination in eAX/rAX, takes the short form
    // 8n + 5.
    if (isReg(dst) && dst.reg == 0) {
      Shape s = sized(size);
      s.opcode[0] = uint8_t(8 * n + 5);
      return c.emit(withImmediate(s, immSize, v));
    }
    // Otherwise it is 81 /n with an imm16 or imm32.
    return c.emit(withImmediate(withModrm(sized(size), {0x81}, n, dst), immSize, v));
  }
  return c.bad();
}

bool mov(Context& c, int) {
  if (c.count != 2) return c.bad();
  const Operand &dst = c.ops[0], &src = c.ops[1];
  if (isRm(dst) && isReg(src)) {
    int size = c.sizeOf(dst, src);
    if (!size) return c.fail("operand sizes differ");
    // 88/89 store a register into r/m; 8A/8B below load one.
    return c.emit(withModrm(sized(size), {uint8_t(size == 1 ? 0x88 : 0x89)}, src.reg, dst));
  }
  if (isReg(dst) && isMem(src)) {
    int size = c.sizeOf(dst, src);
    if (!size) return c.fail("operand sizes differ");
    return c.emit(withModrm(sized(size), {uint8_t(size == 1 ? 0x8A : 0x8B)}, dst.reg, src));
  }
  if (isRm(dst) && isImm(src)) {
    int size = dst.size;
    if (!size) return c.fail("the operand size is not given");
    int64_t v = normalise(src.value, size);
    // mov rax, 0x100000000 needs B8+r with an 8-byte immediate under REX.W.
    if (isReg(dst) && size == 8 && !fitsInt32(v)) {  // the 10-byte form with a 64-bit immediate
      Shape s = sized(8);
      s.opcode[0] = 0xB8;
      s.opcodeRegister = dst.reg;
      return c.emit(withImmediate(s, 8, v));
    }
    if (!immediateFits(v, size)) return c.fail("immediate out of range");
    // A 64-bit operand takes an imm32 that the processor sign-extends.
    int immSize = size == 8 ? 4 : size;
    // Registers of 8, 16 or 32 bits use B0+r or B8+r with a full-size immediate: "mov eax, 1"
    // gives B8 01 00 00 00.
    if (isReg(dst) && size != 8) {
      Shape s = sized(size);
      s.opcode[0] = size == 1 ? 0xB0 : 0xB8;
      s.opcodeRegister = dst.reg;
      return c.emit(withImmediate(s, immSize, v));
    }
    // Memory, or a 64-bit register whose value fits int32, uses C6/C7 /0: "mov rax, -1" gives 48
    // C7 C0 FF FF FF FF.
    return c.emit(withImmediate(withModrm(sized(size), {uint8_t(size == 1 ? 0xC6 : 0xC7)}, 0, dst), immSize, v));
  }
  return c.bad();
}

bool lea(Context& c, int) {
  // 8D needs a register of at least 16 bits as destination.
  if (c.count != 2 || !isReg(c.ops[0]) || !isMem(c.ops[1]) || c.ops[0].size < 2) return c.bad();
  return c.emit(withModrm(sized(c.ops[0].size), {0x8D}, c.ops[0].reg, c.ops[1]));
}

bool test(Context& c, int) {
  if (c.count != 2) return c.bad();
  const Operand *rm = &c.ops[0], *other = &c.ops[1];
  // test is symmetric, so a memory operand written second is moved into the rm position.
  if (isMem(*other)) std::swap(rm, other);
  if (isRm(*rm) && isReg(*other)) {
    int size = c.sizeOf(*rm, *other);
    if (!size) return c.fail("operand sizes differ");
    return c.emit(withModrm(sized(size), {uint8_t(size == 1 ? 0x84 : 0x85)}, other->reg, *rm));
  }
  if (isRm(c.ops[0]) && isImm(c.ops[1])) {
    const Operand& dst = c.ops[0];
    int size = dst.size;
    if (!size) return c.fail("the operand size is not given");
    int64_t v = normalise(c.ops[1].value, size);
    if (!immediateFits(v, size)) return c.fail("immediate out of range");
    // test has no imm8 form, so the immediate is full size, or imm32 for 64 bits.
    int immSize = size == 8 ? 4 : size;
    // With AL or eAX/rAX as destination, the short forms A8 and A9 need no ModRM.
    if (isReg(dst) && dst.reg == 0) {
      Shape s = sized(size);
      s.opcode[0] = size == 1 ? 0xA8 : 0xA9;
      return c.emit(withImmediate(s, immSize, v));
    }
    return c.emit(withImmediate(withModrm(sized(size), {uint8_t(size == 1 ? 0xF6 : 0xF7)}, 0, dst), immSize, v));
  }
  return c.bad();
}

bool imul(Context& c, int) {
  // The one-operand form is F6/F7 /5, with the product in rdx:rax.
  if (c.count == 1) {
    if (!isRm(c.ops[0]) || !c.ops[0].size) return c.bad();
    int size = c.ops[0].size;
    return c.emit(withModrm(sized(size), {uint8_t(size == 1 ? 0xF6 : 0xF7)}, 5, c.ops[0]));
  }
  const Operand& dst = c.ops[0];
  // In "imul eax, 10" the register is both source and destination: 6B C0 0A.
  const Operand& src = c.count == 2 && isImm(c.ops[1]) ? c.ops[0] : c.ops[1];
  if (!isReg(dst) || dst.size < 2 || !isRm(src)) return c.bad();
  int size = c.sizeOf(dst, src);
  if (!size) return c.fail("operand sizes differ");
  // The immediate is the third operand, or the second in the two-operand form.
  const Operand* imm = c.count == 3 ? &c.ops[2] : isImm(c.ops[1]) ? &c.ops[1] : nullptr;
  if (!imm) {
    if (c.count != 2) return c.bad();
    // 0F AF multiplies register by r/m.
    return c.emit(withModrm(sized(size), {0x0F, 0xAF}, dst.reg, src));
  }
  if (!isImm(*imm)) return c.bad();
  int64_t v = normalise(imm->value, size);
  if (!immediateFits(v, size)) return c.fail("immediate out of range");
  // 6B takes an imm8; 69 takes an imm16 or imm32.
  if (fitsInt8(v)) return c.emit(withImmediate(withModrm(sized(size), {0x6B}, dst.reg, src), 1, v));
  return c.emit(withImmediate(withModrm(sized(size), {0x69}, dst.reg, src), size == 2 ? 2 : 4, v));
}

// not neg mul div idiv: param is the opcode extension of F6/F7.
bool unary(Context& c, int extension) {
  if (c.count != 1 || !isRm(c.ops[0]) || !c.ops[0].size) return c.bad();
  int size = c.ops[0].size;
  return c.emit(withModrm(sized(size), {uint8_t(size == 1 ? 0xF6 : 0xF7)}, extension, c.ops[0]));
}

// inc dec: param is the opcode extension of FE/FF.
bool incDec(Context& c, int extension) {
  if (c.count != 1 || !isRm(c.ops[0]) || !c.ops[0].size) return c.bad();
  int size = c.ops[0].size;
  return c.emit(withModrm(sized(size), {uint8_t(size == 1 ? 0xFE : 0xFF)}, extension, c.ops[0]));
}

// rol ror shl sal shr sar: param is the opcode extension.
bool shift(Context& c, int extension) {
  if (c.count != 2 || !isRm(c.ops[0]) || !c.ops[0].size) return c.bad();
  int size = c.ops[0].size;
  bool byteOp = size == 1;
  const Operand& count = c.ops[1];
  // A count in cl uses D2/D3.
  if (isReg(count) && count.reg == 1 && count.size == 1)
    return c.emit(withModrm(sized(size), {uint8_t(byteOp ? 0xD2 : 0xD3)}, extension, c.ops[0]));
  if (!isImm(count) || count.value < 0 || count.value > 255) return c.bad();
  // A count of 1 uses D0/D1, which have no immediate byte.
  if (count.value == 1) return c.emit(withModrm(sized(size), {uint8_t(byteOp ? 0xD0 : 0xD1)}, extension, c.ops[0]));
  // Other counts from 0 to 255 use C0/C1 with an imm8.
  return c.emit(withImmediate(withModrm(sized(size), {uint8_t(byteOp ? 0xC0 : 0xC1)}, extension, c.ops[0]), 1, count.value));
}

// push pop: param 0 push, 1 pop.
bool pushPop(Context& c, int pop) {
  if (c.count != 1) return c.bad();
  const Operand& o = c.ops[0];
  // push and pop of a 64-bit register need no REX.W; r8–r15 get REX.B through opcodeRegister.
  if (isReg(o) && o.size == 8) {
    Shape s;
    s.opcode[0] = pop ? 0x58 : 0x50;
    s.opcodeRegister = o.reg;
    return c.emit(s);
  }
  // Memory uses FF /6 for push and 8F /0 for pop.
  if (isMem(o) && (o.size == 0 || o.size == 8)) return c.emit(withModrm(Shape{}, {uint8_t(pop ? 0x8F : 0xFF)}, pop ? 0 : 6, o));
  if (!pop && isImm(o) && fitsInt32(o.value))
    return c.emit(withImmediate(Shape{.opcode = {uint8_t(fitsInt8(o.value) ? 0x6A : 0x68)}}, fitsInt8(o.value) ? 1 : 4, o.value));
  return c.bad();
}

// call jmp through a register or memory: param is the opcode extension of FF; a call
// to a symbol is a rel32 field.
bool callJump(Context& c, int extension) {
  if (c.count != 1) return c.bad();
  const Operand& o = c.ops[0];
  // Only call is encoded with a symbol here; a jmp to a symbol ends in bad(), since the assembler
  // records such jumps itself before calling encode().
  if (o.kind == K::Symbol && extension == 2) {
    Shape s;
    s.opcode[0] = 0xE8;
    // With no ModRM (regField -1), emit() writes only the E8 opcode.
    c.emit(s);
    c.out.fieldAt = int8_t(c.out.length);
    c.out.symbol = o.symbol;
    // rel32 counts from the end of the field, which ends the instruction, hence the -4 on top of
    // the symbol's offset.
    c.out.addend = o.value - 4;
    for (int i = 0; i < 4; ++i) c.out.bytes[c.out.length++] = 0;
    return true;
  }
  // FF /2 is call and FF /4 is jmp, through a 64-bit register or memory.
  if ((isReg(o) && o.size == 8) || (isMem(o) && (o.size == 0 || o.size == 8)))
    return c.emit(withModrm(Shape{}, {0xFF}, extension, o));
  return c.bad();
}

// setCC: param is the condition code.
bool setCondition(Context& c, int cc) {
  // A byte register, or memory with no size or with byte size, is accepted.
  if (c.count != 1 || !isRm(c.ops[0]) || (c.ops[0].size != 1 && !(isMem(c.ops[0]) && !c.ops[0].size))) return c.bad();
  // 0F 90+cc /0: "sete al" gives 0F 94 C0.
  return c.emit(withModrm(Shape{}, {0x0F, uint8_t(0x90 + cc)}, 0, c.ops[0]));
}

// cmovCC: param is the condition code.
bool moveCondition(Context& c, int cc) {
  if (c.count != 2 || !isReg(c.ops[0]) || c.ops[0].size < 2 || !isRm(c.ops[1])) return c.bad();
  int size = c.sizeOf(c.ops[0], c.ops[1]);
  if (!size) return c.fail("operand sizes differ");
  // 0F 40+cc with 16-, 32- or 64-bit operands.
  return c.emit(withModrm(sized(size), {0x0F, uint8_t(0x40 + cc)}, c.ops[0].reg, c.ops[1]));
}

// Instructions without operands: param packs up to three bytes, lowest first.
bool fixed(Context& c, int bytes) {
  if (c.count != 0) return c.bad();
  // Bytes are written lowest first: cqo's 0x9948 gives 48 99 and ud2's 0x0B0F gives 0F 0B.
  for (; bytes; bytes >>= 8) c.out.bytes[c.out.length++] = uint8_t(bytes & 0xFF);
  return true;
}

// movzx movsx: param is the second opcode byte for a byte source (B6 or BE).
bool extend(Context& c, int opcode) {
  if (c.count != 2 || !isReg(c.ops[0]) || !isRm(c.ops[1])) return c.bad();
  int from = c.ops[1].size;
  if ((from != 1 && from != 2) || c.ops[0].size <= from) return c.fail("operand sizes differ");
  // Adding 1 for a word source turns B6/BE into B7/BF: "movzx eax, word ptr [rcx]" uses 0F B7.
  return c.emit(withModrm(sized(c.ops[0].size), {0x0F, uint8_t(opcode + (from == 2))}, c.ops[0].reg, c.ops[1]));
}

bool movsxd(Context& c, int) {
  if (c.count != 2 || !isReg(c.ops[0]) || c.ops[0].size != 8 || !isRm(c.ops[1]) || (c.ops[1].size && c.ops[1].size != 4))
    return c.bad();
  if (isReg(c.ops[1]) && c.ops[1].size != 4) return c.bad();
  // REX.W 63 sign-extends a 32-bit source into a 64-bit register.
  return c.emit(withModrm(sized(8), {0x63}, c.ops[0].reg, c.ops[1]));
}

// SSE instructions are described by a prefix, an opcode and the memory size they read.
struct SseForm {
  uint8_t prefix;
  uint8_t load;   // xmm <- xmm/mem
  uint8_t store;  // mem <- xmm (0: none)
  uint8_t memorySize;
};

// The comment number on each row is the param that kMnemonics passes to sse().
constexpr SseForm kSse[] = {
    {0xF3, 0x10, 0x11, 4},   // 0 movss
    {0xF2, 0x10, 0x11, 8},   // 1 movsd
    {0x00, 0x28, 0x29, 16},  // 2 movaps
    {0x00, 0x10, 0x11, 16},  // 3 movups
    {0xF3, 0x58, 0, 4},      // 4 addss
    {0xF3, 0x5C, 0, 4},      // 5 subss
    {0xF3, 0x59, 0, 4},      // 6 mulss
    {0xF3, 0x5E, 0, 4},      // 7 divss
    {0xF3, 0x51, 0, 4},      // 8 sqrtss
    {0xF3, 0x5D, 0, 4},      // 9 minss
    {0xF3, 0x5F, 0, 4},      // 10 maxss
    {0x00, 0x2E, 0, 4},      // 11 ucomiss
    {0x00, 0x2F, 0, 4},      // 12 comiss
    {0x00, 0x57, 0, 16},     // 13 xorps
    {0x00, 0x54, 0, 16},     // 14 andps
    {0x00, 0x55, 0, 16},     // 15 andnps
    {0x00, 0x56, 0, 16},     // 16 orps
    {0xF2, 0x58, 0, 8},      // 17 addsd
    {0xF2, 0x5C, 0, 8},      // 18 subsd
    {0xF2, 0x59, 0, 8},      // 19 mulsd
    {0xF2, 0x5E, 0, 8},      // 20 divsd
    {0xF2, 0x51, 0, 8},      // 21 sqrtsd
    {0xF3, 0x5A, 0, 4},      // 22 cvtss2sd
    {0xF2, 0x5A, 0, 8},      // 23 cvtsd2ss
    {0x66, 0x2E, 0, 8},      // 24 ucomisd
};

bool sse(Context& c, int index) {
  const SseForm& f = kSse[index];
  if (c.count != 2) return c.bad();
  const Operand &dst = c.ops[0], &src = c.ops[1];
  // Unsized memory takes the instruction's own size; a stated size must equal it.
  auto sizeOk = [&](const Operand& m) { return m.size == 0 || m.size == f.memorySize; };
  Shape s;
  s.prefix = f.prefix;
  s.opcodeLength = 2;
  s.opcode[0] = 0x0F;
  if (isXmm(dst) && isXmmOrMem(src)) {
    if (isMem(src) && !sizeOk(src)) return c.fail("operand sizes differ");
    // The load form puts the xmm destination in the reg field and the source in rm.
    s.opcode[1] = f.load;
    s.regField = dst.reg;
    s.rm = &src;
    return c.emit(s);
  }
  // Only the moves have a store opcode; the others accept no memory destination.
  if (f.store && isMem(dst) && isXmm(src)) {
    if (!sizeOk(dst)) return c.fail("operand sizes differ");
    s.opcode[1] = f.store;
    s.regField = src.reg;
    s.rm = &dst;
    return c.emit(s);
  }
  return c.bad();
}

// cvtsi2ss cvtsi2sd: an integer register or sized memory into xmm; param is the prefix.
bool fromInteger(Context& c, int prefix) {
  if (c.count != 2 || !isXmm(c.ops[0]) || !isRm(c.ops[1])) return c.bad();
  int size = c.ops[1].size;
  if (size != 4 && size != 8) return c.fail("the operand size is not given");
  // Size 8 sets REX.W, which selects a 64-bit integer source; the prefix is set afterwards, since
  // sized() gives none for 4 or 8.
  Shape s = withModrm(sized(size), {0x0F, 0x2A}, c.ops[0].reg, c.ops[1]);
  s.prefix = uint8_t(prefix);
  return c.emit(s);
}

// cvtss2si cvttss2si (and the sd forms): param packs the prefix and the opcode.
bool toInteger(Context& c, int packed) {
  if (c.count != 2 || !isReg(c.ops[0]) || c.ops[0].size < 4 || !isXmmOrMem(c.ops[1])) return c.bad();
  // A 64-bit destination sets REX.W, which gives a 64-bit result.
  Shape s = withModrm(sized(c.ops[0].size), {0x0F, uint8_t(packed & 0xFF)}, c.ops[0].reg, c.ops[1]);
  // The high byte is the prefix: 0xF32D gives F3 0F 2D.
  s.prefix = uint8_t(packed >> 8);
  return c.emit(s);
}

// movd movq between general registers (or memory) and xmm: param is the size.
bool moveXmm(Context& c, int size) {
  if (c.count != 2) return c.bad();
  const Operand &dst = c.ops[0], &src = c.ops[1];
  bool intoXmm = isXmm(dst);
  const Operand& xmmOp = intoXmm ? dst : src;
  const Operand& other = intoXmm ? src : dst;
  if (!isXmm(xmmOp) || !isRm(other) || (other.size && other.size != size)) return c.bad();
  // 66 0F 6E moves into xmm and 7E moves out; movq adds REX.W: "movq xmm0, rax" gives 66 48 0F 6E
  // C0.
  Shape s = withModrm(sized(size), {0x0F, uint8_t(intoXmm ? 0x6E : 0x7E)}, xmmOp.reg, other);
  s.prefix = 0x66;
  return c.emit(s);
}

using Handler = bool (*)(Context&, int);

struct Family {
  Handler handler;
  int param;
};

// The row index is the condition code; unused spelling slots are null, and the spellings in a row
// are aliases.
constexpr const char* kConditions[16][3] = {
    {"o"},          {"no"},         {"b", "c", "nae"}, {"ae", "nb", "nc"}, {"e", "z"},  {"ne", "nz"},
    {"be", "na"},   {"a", "nbe"},   {"s"},             {"ns"},             {"p", "pe"}, {"np", "po"},
    {"l", "nge"},   {"ge", "nl"},   {"le", "ng"},      {"g", "nle"}};

struct Mnemonic {
  std::string_view name;
  Family family;
};

constexpr Mnemonic kMnemonics[] = {
    {"add", {arithmetic, 0}},  {"or", {arithmetic, 1}},  {"adc", {arithmetic, 2}},   {"sbb", {arithmetic, 3}},
    {"and", {arithmetic, 4}},  {"sub", {arithmetic, 5}}, {"xor", {arithmetic, 6}},   {"cmp", {arithmetic, 7}},
    {"mov", {mov, 0}},         {"lea", {lea, 0}},        {"test", {test, 0}},        {"imul", {imul, 0}},
    {"not", {unary, 2}},       {"neg", {unary, 3}},      {"mul", {unary, 4}},        {"div", {unary, 6}},
    {"idiv", {unary, 7}},      {"inc", {incDec, 0}},     {"dec", {incDec, 1}},       {"rol", {shift, 0}},
    {"ror", {shift, 1}},       {"shl", {shift, 4}},      {"sal", {shift, 4}},        {"shr", {shift, 5}},
    {"sar", {shift, 7}},       {"push", {pushPop, 0}},   {"pop", {pushPop, 1}},      {"call", {callJump, 2}},
    {"jmp", {callJump, 4}},    {"cdq", {fixed, 0x99}},   {"cqo", {fixed, 0x9948}},   {"cdqe", {fixed, 0x9848}},
    {"ret", {fixed, 0xC3}},    {"nop", {fixed, 0x90}},   {"leave", {fixed, 0xC9}},   {"ud2", {fixed, 0x0B0F}},
    {"int3", {fixed, 0xCC}},   {"movzx", {extend, 0xB6}}, {"movsx", {extend, 0xBE}}, {"movsxd", {movsxd, 0}},
    {"movss", {sse, 0}},       {"movsd", {sse, 1}},      {"movaps", {sse, 2}},       {"movups", {sse, 3}},
    {"addss", {sse, 4}},       {"subss", {sse, 5}},      {"mulss", {sse, 6}},        {"divss", {sse, 7}},
    {"sqrtss", {sse, 8}},      {"minss", {sse, 9}},      {"maxss", {sse, 10}},       {"ucomiss", {sse, 11}},
    {"comiss", {sse, 12}},     {"xorps", {sse, 13}},     {"andps", {sse, 14}},       {"andnps", {sse, 15}},
    {"orps", {sse, 16}},       {"addsd", {sse, 17}},     {"subsd", {sse, 18}},       {"mulsd", {sse, 19}},
    {"divsd", {sse, 20}},      {"sqrtsd", {sse, 21}},    {"cvtss2sd", {sse, 22}},    {"cvtsd2ss", {sse, 23}},
    {"ucomisd", {sse, 24}},    {"cvtsi2ss", {fromInteger, 0xF3}}, {"cvtsi2sd", {fromInteger, 0xF2}},
    {"cvtss2si", {toInteger, 0xF32D}}, {"cvttss2si", {toInteger, 0xF32C}},
    {"cvtsd2si", {toInteger, 0xF22D}}, {"cvttsd2si", {toInteger, 0xF22C}},
    {"movd", {moveXmm, 4}},    {"movq", {moveXmm, 8}},
};

// Every mnemonic, the condition-code families under every spelling of every condition.
struct MnemonicTable {
  std::vector<Mnemonic> entries;
  // A deque does not move its strings on push_back, so the string_views stored in entries stay
  // valid.
  std::deque<std::string> names;  // the text of the generated names, kept in place
  NameTable byName{256};

  MnemonicTable() {
    entries.assign(std::begin(kMnemonics), std::end(kMnemonics));
    for (int cc = 0; cc < 16; ++cc)
      for (const char* suffix : kConditions[cc]) {
        if (!suffix) continue;
        names.push_back(std::string("set") + suffix);
        entries.push_back({names.back(), {setCondition, cc}});
        names.push_back(std::string("cmov") + suffix);
        entries.push_back({names.back(), {moveCondition, cc}});
      }
    // byName maps each name to its index in entries.
    for (size_t i = 0; i < entries.size(); ++i) byName.insert(entries[i].name, int32_t(i));
  }
};

const MnemonicTable& mnemonics() {
  // A function-local static, built on first use.
  static const MnemonicTable table;
  return table;
}

}  // namespace

namespace {

// The eight registers with legacy names: "ax".."di" -> 0..7, -1 for anything else.
int legacyNumber(char a, char b) {
  // The pairs are listed in register-number order, so the index found is the register number.
  static constexpr char kPairs[8][2] = {{'a', 'x'}, {'c', 'x'}, {'d', 'x'}, {'b', 'x'},
                                        {'s', 'p'}, {'b', 'p'}, {'s', 'i'}, {'d', 'i'}};
  for (int i = 0; i < 8; ++i)
    if (kPairs[i][0] == a && kPairs[i][1] == b) return i;
  return -1;
}

// "8".."15" at the start of `digits`: the number and how many characters it took.
int numberedRegister(std::string_view digits, size_t& used) {
  // "10" to "15" give 10–15; a "1" followed by any other character is read as the single digit 1.
  if (digits.size() >= 2 && digits[0] == '1' && digits[1] >= '0' && digits[1] <= '5') {
    used = 2;
    return 10 + (digits[1] - '0');
  }
  if (!digits.empty() && digits[0] >= '0' && digits[0] <= '9') {
    used = 1;
    return digits[0] - '0';
  }
  return -1;
}

bool setRegister(Operand& out, OperandKind kind, uint8_t size, int number) {
  out = Operand{};
  out.kind = kind;
  out.size = size;
  out.reg = int8_t(number);
  // Byte registers numbered 4–7 (spl, bpl, sil, dil) need a REX byte.
  out.byteRex = size == 1 && number >= 4 && number < 8;
  return true;
}

}  // namespace

// Decoded by hand rather than looked up: this runs for every operand of every instruction.
bool parseRegister(std::string_view name, Operand& out) {
  size_t n = name.size();
  // Names run from two characters ("al") to five ("xmm15").
  if (n < 2 || n > 5) return false;
  if (n == 2) {
    // al, cl, dl and bl are registers 0–3 of one byte.
    static constexpr char kLow[] = {'a', 'c', 'd', 'b'};
    for (int i = 0; i < 4; ++i)
      if (name[0] == kLow[i] && name[1] == 'l') return setRegister(out, K::Reg, 1, i);
    int r = legacyNumber(name[0], name[1]);
    // ax to di are the 16-bit registers.
    if (r >= 0) return setRegister(out, K::Reg, 2, r);
  }
  if (name[0] == 'x') {
    size_t used = 0;
    if (n < 4 || name.substr(0, 3) != "xmm") return false;
    int r = numberedRegister(name.substr(3), used);
    // The digits must use up the whole name: "xmm16" reads 1 with one character used, 3 + 1 ≠ 5,
    // and fails.
    return r >= 0 && 3 + used == n && setRegister(out, K::Xmm, 16, r);
  }
  if (n == 3) {
    // "sil" looks up "si" as 6; r ≥ 4 keeps al–bl, which were handled above, out of this branch.
    if (name[2] == 'l') {  // spl bpl sil dil
      int r = legacyNumber(name[0], name[1]);
      if (r >= 4) return setRegister(out, K::Reg, 1, r);
    }
    // rax..rdi are the 64-bit registers and eax..edi the 32-bit ones.
    int r = legacyNumber(name[1], name[2]);
    if (r >= 0 && name[0] == 'r') return setRegister(out, K::Reg, 8, r);
    if (r >= 0 && name[0] == 'e') return setRegister(out, K::Reg, 4, r);
  }
  if (name[0] != 'r') return false;
  size_t used = 0;
  int r = numberedRegister(name.substr(1), used);
  // r0–r7 are not register names.
  if (r < 8) return false;
  // "r8" with nothing after it is 64-bit.
  if (1 + used == n) return setRegister(out, K::Reg, 8, r);
  if (2 + used != n) return false;
  // One suffix letter sets the size: "r10d" is 4 bytes, "r9w" 2 and "r9b" 1.
  switch (name[n - 1]) {
    case 'd': return setRegister(out, K::Reg, 4, r);
    case 'w': return setRegister(out, K::Reg, 2, r);
    case 'b': return setRegister(out, K::Reg, 1, r);
    default: return false;
  }
}

int conditionCode(std::string_view suffix) {
  for (int cc = 0; cc < 16; ++cc)
    for (const char* s : kConditions[cc])
      if (s && suffix == s) return cc;
  return -1;
}

bool encode(std::string_view mnemonic, const Operand* operands, int count, Encoded& out, std::string* error) {
  // out is reset so fields from a previous instruction cannot leak into this one.
  out = Encoded{};
  const MnemonicTable& table = mnemonics();
  int32_t found = table.byName.find(mnemonic);
  if (found == NameTable::kMissing) {
    *error = "unknown instruction";
    return false;
  }
  const Family& family = table.entries[size_t(found)].family;
  Context c{operands, count, out, error};
  // The family's param from the table tells its handler the operation, extension or opcode.
  return family.handler(c, family.param);
}

void encodeBranch(int condition, bool longForm, Encoded& out) {
  out = Encoded{};
  if (condition < 0) {
    // jmp is EB with rel8 when short, and E9 with rel32 when long.
    out.bytes[out.length++] = longForm ? 0xE9 : 0xEB;
  } else if (longForm) {
    // A long conditional jump is 0F 80+cc with rel32.
    out.bytes[out.length++] = 0x0F;
    out.bytes[out.length++] = uint8_t(0x80 + condition);
  } else {
    // A short conditional jump is 70+cc with rel8.
    out.bytes[out.length++] = uint8_t(0x70 + condition);
  }
  // The displacement is left as zeros for the caller, which fills it at fieldAt; the totals of 2,
  // 5 and 6 bytes match the assembler's jumpSize().
  out.fieldAt = int8_t(out.length);
  int size = longForm ? 4 : 1;
  for (int i = 0; i < size; ++i) out.bytes[out.length++] = 0;
}

}  // namespace qbc::x86
