// Code generation of expressions: values into the depth-indexed register pools, places
// as memory operands, and conditions as jumps.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "codegen_internal.h"
#include "codegen_records.h"

namespace qbc::codegen {

namespace {

constexpr const char* kNames64[] = {"rax", "rcx", "rdx", "rbx", "rsp", "rbp", "rsi", "rdi",
                                    "r8",  "r9",  "r10", "r11", "r12", "r13", "r14", "r15"};
constexpr const char* kNames32[] = {"eax", "ecx", "edx", "ebx", "esp", "ebp", "esi", "edi",
                                    "r8d", "r9d", "r10d", "r11d", "r12d", "r13d", "r14d", "r15d"};
constexpr const char* kNames8[] = {"al",  "cl",  "dl",  "bl",   "spl",  "bpl",  "sil",  "dil",
                                   "r8b", "r9b", "r10b", "r11b", "r12b", "r13b", "r14b", "r15b"};

// What evaluating an expression involves: a call, rcx or rdx, a runtime check that may
// raise an error; and whether its value is 1 or 0 (not inherited by the nodes above).
constexpr uint8_t kCalls = 1, kFixed = 2, kTraps = 4, kBoolean = 8;
constexpr uint8_t kInherited = kCalls | kFixed | kTraps;

bool isComparison(Op op) { return op >= Op::Eq && op <= Op::Ge; }

bool isImmediate(const std::string& operand) {
  return !operand.empty() && (operand[0] == '-' || (operand[0] >= '0' && operand[0] <= '9'));
}

const char* inverse(const std::string& cc) {
  static const char* const kPairs[][2] = {{"e", "ne"}, {"ne", "e"}, {"l", "ge"}, {"ge", "l"}, {"g", "le"},
                                          {"le", "g"}, {"a", "be"}, {"be", "a"}, {"ae", "b"}, {"b", "ae"}};
  for (const auto& p : kPairs)
    if (cc == p[0]) return p[1];
  return "ne";
}

}  // namespace

void appendInt(std::string& out, int64_t value) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

const char* r64(int reg) { return kNames64[reg]; }
const char* r32(int reg) { return kNames32[reg]; }
const char* r8(int reg) { return kNames8[reg]; }
std::string xmm(int n) { return "xmm" + std::to_string(n); }
bool isFloat(const Type& t) { return t.kind == Type::Float; }
bool isPointer(const Type& t) { return t.kind == Type::String || t.kind == Type::Object || t.kind == Type::Null; }

// ---- classification ----

namespace {

// What the node itself involves, its operands aside.
uint8_t ownFlags(const Expr& e, InlineMath inlineCommand) {
  switch (e.op) {
    case Op::Abs: case Op::Sgn:  // inline; integers lean on ecx
      return isFloat(e.type) ? 0 : kFixed;
    case Op::CallCommand:  // Floor and Ceil lean on ecx
      return inlineCommand == InlineMath::None ? kCalls : inlineCommand == InlineMath::Sqrt ? 0 : kFixed;
    case Op::CallFunction: case Op::CallLibrary: case Op::Pow:
    case Op::Concat: case Op::ConstString: case Op::New: case Op::First: case Op::Last: case Op::After:
    case Op::Before: case Op::ToHandle: case Op::FromHandle:
      return kCalls;
    case Op::Mod: case Op::Div:
      if (e.type.kind == Type::Float) return e.op == Op::Mod ? kCalls : 0;
      // A divisor that may be 0 raises an error.
      return kFixed | (e.args[1]->op == Op::ConstInt && e.args[1]->intValue != 0 ? 0 : kTraps);
    case Op::Shl: case Op::Shr: case Op::Sar:
      return e.args[1]->op == Op::ConstInt ? 0 : kFixed;
    case Op::Var:
      return e.type.kind == Type::String ? kCalls : 0;
    case Op::Field:  // the object may be Null or deleted
      return kTraps | (e.type.kind == Type::String ? kCalls : 0);
    case Op::ArrayElem: case Op::VecElem:  // the index may be out of bounds
      return kFixed | kTraps | (e.type.kind == Type::String ? kCalls : 0);
    case Op::Convert:
      return e.type.kind == Type::String || e.args[0]->type.kind == Type::String ? kCalls : 0;
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge:
      if (e.operandType.kind == Type::String) return kCalls | kBoolean;
      if (e.operandType.kind == Type::Object || e.operandType.kind == Type::Float) return kFixed | kBoolean;
      return kBoolean;
    case Op::LogicalNot: return kBoolean;
    case Op::ConstInt: return e.intValue == 0 || e.intValue == 1 ? kBoolean : 0;
    default: return 0;
  }
}

}  // namespace

// Operands before the nodes above them, with an explicit stack: operator chains nest as
// deep as they are long.
uint8_t FunctionGen::flags(const Expr& root) {
  if (root.codegenFlags != 0xFF) return root.codegenFlags;
  std::vector<const Expr*> pending{&root}, order;
  while (!pending.empty()) {
    const Expr* e = pending.back();
    pending.pop_back();
    order.push_back(e);
    for (const auto& a : e->args)
      if (a->codegenFlags == 0xFF) pending.push_back(&*a);
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Expr& e = **it;
    uint8_t inherited = 0;
    for (const auto& a : e.args) inherited |= a->codegenFlags & kInherited;
    uint8_t f = ownFlags(e, e.op == Op::CallCommand ? inlineMath(e) : InlineMath::None) | inherited;
    // And, Or and Xor of 1/0 values give a 1/0 value.
    if ((e.op == Op::And || e.op == Op::Or || e.op == Op::Xor) && (e.args[0]->codegenFlags & kBoolean) &&
        (e.args[1]->codegenFlags & kBoolean))
      f |= kBoolean;
    e.codegenFlags = f;
  }
  return root.codegenFlags;
}

// Commands done inline, with the same results as the runtime's sqrtf, floorf and ceilf (a
// program's own function of one of these names is a CallFunction and stays a call).
InlineMath FunctionGen::inlineMath(const Expr& e) const {
  static constexpr std::pair<std::string_view, InlineMath> kInline[] = {
      {"#Sqr#float", InlineMath::Sqrt}, {"#Floor#float", InlineMath::Floor}, {"#Ceil#float", InlineMath::Ceil}};
  const std::string& signature = p_.commands[e.index].signature;
  for (const auto& [name, kind] : kInline)
    if (signature == name) return kind;
  return InlineMath::None;
}

// Floor and Ceil on baseline x86-64, which lacks roundss: truncate, then step by one where
// truncation went the wrong way. What cvttss2si cannot hold (NaN, infinities, |x| >= 2^31)
// is whole or NaN already and stays as it is. The sign of x goes back on the result, so
// that Ceil(-0.5) and Floor(-0.0) give -0.0 as ceilf and floorf do.
void FunctionGen::roundToWhole(bool up, int df) {
  std::string reg = xmm(df), done = m_.newLabel(), whole = m_.newLabel();
  ins("cvttss2si ecx, ", reg);
  ins("cmp ecx, -2147483648");
  ins("je ", done);
  ins("cvtsi2ss xmm15, ecx");
  if (up) ins("ucomiss ", reg, ", xmm15");  // x above its truncation: one more
  else ins("ucomiss xmm15, ", reg);         // truncation above x: one less
  ins("jbe ", whole);
  ins(up ? "addss" : "subss", " xmm15, ", m_.floatConstant(1.0f));
  innerLabel(whole);
  ins("movd ecx, ", reg);
  ins("and ecx, -2147483648");
  ins("movd ", reg, ", ecx");
  ins("orps ", reg, ", xmm15");
  innerLabel(done);
}

bool FunctionGen::hasCall(const Expr& e) { return flags(e) & kCalls; }
bool FunctionGen::usesFixed(const Expr& e) { return flags(e) & kFixed; }

bool FunctionGen::isSimple(const Expr& e) const {
  switch (e.op) {
    case Op::ConstInt: case Op::ConstFloat: case Op::ConstNull: return true;
    case Op::Var: return e.type.isScalar() && e.type.kind != Type::String;
    default: return false;
  }
}

bool FunctionGen::isDeferrable(const Expr& e) const {
  return isSimple(e) && (e.op != Op::Var || e.var.scope == ir::Scope::Local);
}

bool FunctionGen::isBoolean(const Expr& e) { return flags(e) & kBoolean; }

const Home* FunctionGen::registerHome(const Expr& e) const {
  if (e.op != Op::Var || e.var.scope != ir::Scope::Local) return nullptr;
  const Home& h = homes_[e.var.index];
  return h.kind == Home::Frame ? nullptr : &h;
}

std::string FunctionGen::varMemory(const ir::VarRef& v) const {
  if (v.scope == ir::Scope::Global) return "[rip+" + p_.globals[v.index].linkName + "]";
  return slot(homes_[v.index].offset);
}

std::string FunctionGen::operand(const Expr& e) {
  switch (e.op) {
    case Op::ConstInt: return std::to_string(e.intValue);
    case Op::ConstFloat: return m_.floatConstant(e.floatValue);
    case Op::ConstNull: return "0";
    default: break;
  }
  if (const Home* h = registerHome(e)) return h->kind == Home::Xmm ? xmm(h->reg) : r32(h->reg);
  return (isPointer(e.type) ? "qword ptr " : "dword ptr ") + varMemory(e.var);
}

// An integer a + b or a - constant of register locals as an address "[...]" for lea
// (the low 32 bits of the 64-bit sum are the wrapped 32-bit sum), or "" when it is not one.
std::string FunctionGen::sumAddress(const Expr& e) const {
  if ((e.op != Op::Add && e.op != Op::Sub) || e.type.kind != Type::Int) return {};
  const Home* ha = registerHome(*e.args[0]);
  const Home* hb = registerHome(*e.args[1]);
  const Expr& b = *e.args[1];
  if (!ha || ha->kind != Home::Gpr) return {};
  std::string at = "[";
  append(at, r64(ha->reg));
  if (hb && hb->kind == Home::Gpr && e.op == Op::Add) {
    append(at, '+', r64(hb->reg), ']');
    return at;
  }
  if (b.op != Op::ConstInt) return {};
  int32_t offset = e.op == Op::Add ? b.intValue : int32_t(0u - uint32_t(b.intValue));
  append(at, (offset < 0 ? "" : "+"), offset, ']');
  return at;
}

std::string FunctionGen::resultReg(const Type& t, int di, int df) const {
  if (isFloat(t)) return xmm(df);
  return isPointer(t) ? r64(kIntPool[di]) : r32(kIntPool[di]);
}

void FunctionGen::moveResult(const Type& t, int di, int df) {
  if (t.kind == Type::Void) return;
  if (isFloat(t)) {
    if (df != 0) ins("movaps ", xmm(df), ", xmm0");
  } else if (kIntPool[di] != RAX) {
    ins("mov ", r64(kIntPool[di]), ", rax");
  }
}

// ---- values ----

void FunctionGen::gen(const Expr& e, int di, int df) {
  std::string reg = resultReg(e.type, di, df);
  switch (e.op) {
    case Op::ConstInt: case Op::ConstNull:
      if (e.op == Op::ConstNull || e.intValue == 0) ins("xor ", r32(kIntPool[di]), ", ", r32(kIntPool[di]));
      else ins("mov ", reg, ", ", e.intValue);
      return;
    case Op::ConstFloat: {
      uint32_t bits;
      std::memcpy(&bits, &e.floatValue, 4);
      if (bits == 0) ins("xorps ", reg, ", ", reg);
      else ins("movss ", reg, ", ", operand(e));
      return;
    }
    case Op::ConstString:
      call(linkName(Internal::StrConst), {Arg("lea %, [rip+.LS" + std::to_string(e.index) + "]")});
      return moveResult(e.type, di, df);
    case Op::FunctionAddress:
      ins("lea ", r64(kIntPool[di]), ", [rip+", p_.functions[e.index].linkName, "]");
      return;
    case Op::Var: case Op::Field: case Op::VecElem: case Op::ArrayElem: {
      if (e.type.kind == Type::String) {
        call(linkName(Internal::StrLoad), {Arg(&e, true)});
        return moveResult(e.type, di, df);
      }
      if (e.op == Op::Var && isSimple(e)) {
        const Home* h = registerHome(e);
        ins((isFloat(e.type) ? (h ? "movaps " : "movss ") : "mov "), reg, ", ", operand(e));
        return;
      }
      std::string at = address(e, di, df, true);
      ins((isFloat(e.type) ? "movss " : "mov "), reg, ", ", (isPointer(e.type) ? "qword ptr " : "dword ptr "), at);
      return;
    }
    case Op::Convert: return convert(e, di, df);
    case Op::Neg:
      gen(*e.args[0], di, df);
      if (isFloat(e.type)) {
        ins("movss xmm15, ", m_.floatConstant(-0.0f));
        ins("xorps ", reg, ", xmm15");
      } else {
        ins("neg ", reg);
      }
      return;
    case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: case Op::Shl: case Op::Shr: case Op::Sar:
    case Op::And: case Op::Or: case Op::Xor:
      // A sum of register locals (or one and a constant): one lea instead of mov and add.
      if (std::string sum = sumAddress(e); !sum.empty()) return ins("lea ", reg, ", ", sum);
      return binary(e, di, df);
    case Op::Mod:
      if (!isFloat(e.type)) return binary(e, di, df);
      callExpr(e);
      return moveResult(e.type, di, df);
    case Op::LogicalNot: {
      gen(*e.args[0], di, df);
      ins("test ", reg, ", ", reg);
      ins("sete ", r8(kIntPool[di]));
      ins("movzx ", reg, ", ", r8(kIntPool[di]));
      return;
    }
    case Op::Concat: return concat(e, di, df);
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge: {
      std::string cc = compare(e, di, df);
      const char* low = r8(kIntPool[di]);
      if (cc == "feq") {
        ins("sete ", low);
        ins("setnp cl");
        ins("and ", low, ", cl");
      } else if (cc == "fne") {
        ins("setne ", low);
        ins("setp cl");
        ins("or ", low, ", cl");
      } else {
        ins("set", cc, " ", low);
      }
      ins("movzx ", reg, ", ", low);
      return;
    }
    case Op::CallCommand:
      if (InlineMath kind = inlineMath(e); kind != InlineMath::None) {
        gen(*e.args[0], di, df);
        if (kind == InlineMath::Sqrt) ins("sqrtss ", reg, ", ", reg);
        else roundToWhole(kind == InlineMath::Ceil, df);
        return;
      }
      callExpr(e);
      return moveResult(e.type, di, df);
    case Op::Abs: case Op::Sgn:
      gen(*e.args[0], di, df);
      return isFloat(e.type) ? floatSign(e.op, df) : intSign(e.op, di);
    case Op::Pow: case Op::CallFunction: case Op::CallLibrary:
      callExpr(e);
      return moveResult(e.type, di, df);
    case Op::New: case Op::First: case Op::Last: {
      Internal fn = e.op == Op::New ? Internal::ObjNew : e.op == Op::First ? Internal::ObjFirst : Internal::ObjLast;
      call(linkName(fn), {Arg("lea %, [rip+" + p_.types[e.type.typeIndex].linkName + "]")});
      return moveResult(e.type, di, df);
    }
    case Op::After: case Op::Before:
      call(linkName(e.op == Op::After ? Internal::ObjNext : Internal::ObjPrev), {Arg(e.args[0])});
      return moveResult(e.type, di, df);
    case Op::ToHandle:
      call(linkName(Internal::ObjToHandle), {Arg(e.args[0])});
      return moveResult(e.type, di, df);
    case Op::FromHandle:
      call(linkName(Internal::ObjFromHandle),
           {Arg(e.args[0]), Arg("lea %, [rip+" + p_.types[e.type.typeIndex].linkName + "]")});
      return moveResult(e.type, di, df);
  }
}

// Operations done by one instruction that may take their right operand from memory.
bool FunctionGen::takesMemoryOperand(const Expr& e) {
  switch (e.op) {
    case Op::Add: case Op::Sub: case Op::Mul: case Op::And: case Op::Or: case Op::Xor: return true;
    case Op::Div: return isFloat(e.type);
    default: return false;
  }
}

// A number in a field or element that the instruction using it can read from memory:
// its address needs no call and, with the left operand at (di, df), finds the pool
// registers it computes in free (rcx aside, which only the next instruction may lean on).
bool FunctionGen::foldable(const Expr& b, int di) {
  bool place = b.op == Op::Field || b.op == Op::ArrayElem || b.op == Op::VecElem;
  int addressReg = isFloat(b.type) ? di : di + 1;
  return place && (b.type.kind == Type::Int || isFloat(b.type)) && !hasCall(b) && addressReg + 1 < kIntPoolSize;
}

std::string FunctionGen::memoryOperand(const Expr& b, int di, int df) {
  return "dword ptr " + address(b, di, df, true);
}

// Evaluates a into its register at (di, df) and returns an operand for b: b itself when
// simple, the next pool register when b makes no call, a frame slot otherwise. When b calls
// out, a goes to a slot first so that evaluation stays left to right.
std::string FunctionGen::pair(const Expr& a, const Expr& b, int di, int df, int* temp, bool fold) {
  bool f = isFloat(b.type);
  int ndi = f ? di : di + 1, ndf = f ? df + 1 : df;
  bool nextFree = f ? ndf < kFloatPoolSize : ndi < kIntPoolSize;
  *temp = 0;
  if (isSimple(b)) {
    gen(a, di, df);
    return operand(b);
  }
  if (fold && nextFree && foldable(b, di)) {
    gen(a, di, df);
    return memoryOperand(b, ndi, ndf);
  }
  if (!hasCall(b) && nextFree) {
    gen(a, di, df);
    gen(b, ndi, ndf);
    return resultReg(b.type, ndi, ndf);
  }
  std::string aReg = resultReg(a.type, di, df);
  const char* store = isFloat(a.type) ? "movss " : "mov ";
  const char* width = isFloat(a.type) ? "dword ptr " : isPointer(a.type) ? "qword ptr " : "dword ptr ";
  if (hasCall(b) && nextFree) {
    std::string bReg = resultReg(b.type, ndi, ndf);
    if (isDeferrable(a)) {
      gen(b, di, df);
      ins((f ? "movaps " : "mov "), bReg, ", ", resultReg(b.type, di, df));
      gen(a, di, df);
      return bReg;
    }
    *temp = allocTemp();
    gen(a, di, df);
    ins(store, width, slot(*temp), ", ", aReg);
    gen(b, di, df);
    ins((f ? "movaps " : "mov "), bReg, ", ", resultReg(b.type, di, df));
    ins(store, aReg, ", ", width, slot(*temp));
    return bReg;
  }
  // No register left (call-free here): b waits in a slot.
  *temp = allocTemp();
  gen(b, di, df);
  ins((isFloat(b.type) ? "movss " : "mov "), isPointer(b.type) ? "qword ptr " : "dword ptr ", slot(*temp), ", ", resultReg(b.type, di, df));
  gen(a, di, df);
  return (isPointer(b.type) ? "qword ptr " : "dword ptr ") + slot(*temp);
}

namespace {

// Operators that binary() compiles: a chain of them is walked along its left spine.
bool isChainLink(const Expr& e) {
  switch (e.op) {
    case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: case Op::Shl: case Op::Shr: case Op::Sar:
    case Op::And: case Op::Or: case Op::Xor:
      return true;
    case Op::Mod: return e.type.kind != Type::Float;
    default: return false;
  }
}

}  // namespace

// `a + b + c ...` nests to the left as deep as it is long: the spine is walked with a loop,
// the bottom pair evaluated as any pair, then each level's right operand with the value
// so far held in its register (di, df), so evaluation stays left to right.
void FunctionGen::binary(const Expr& top, int di, int df) {
  std::vector<const Expr*> spine{&top};
  while (isChainLink(*spine.back()->args[0])) spine.push_back(&*spine.back()->args[0]);
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
    const Expr& e = **it;
    int temps = 0;
    std::string rhs;
    bool fold = takesMemoryOperand(e);
    if (it == spine.rbegin()) {
      int temp;
      rhs = pair(*e.args[0], *e.args[1], di, df, &temp, fold);
      temps = temp ? 1 : 0;
    } else {
      rhs = rightOperand(e.args[0]->type, *e.args[1], di, df, &temps, fold);
    }
    applyBinary(e, rhs, di, df);
    for (; temps > 0; --temps) freeTemp();
  }
}

// The operand for b, with the left operand (of type `left`) already in its register and
// kept there; `temps` counts the frame slots to free after use.
std::string FunctionGen::rightOperand(const Type& left, const Expr& b, int di, int df, int* temps, bool fold) {
  bool f = isFloat(b.type);
  int ndi = f ? di : di + 1, ndf = f ? df + 1 : df;
  bool nextFree = f ? ndf < kFloatPoolSize : ndi < kIntPoolSize;
  *temps = 0;
  if (isSimple(b)) return operand(b);
  if (fold && nextFree && foldable(b, di)) return memoryOperand(b, ndi, ndf);
  if (!hasCall(b) && nextFree) {
    gen(b, ndi, ndf);
    return resultReg(b.type, ndi, ndf);
  }
  std::string aReg = resultReg(left, di, df);
  const char* store = isFloat(left) ? "movss " : "mov ";
  const char* width = isPointer(left) ? "qword ptr " : "dword ptr ";
  int saved = allocTemp();
  ++*temps;
  ins(store, width, slot(saved), ", ", aReg);
  gen(b, di, df);
  std::string bReg = resultReg(b.type, di, df);
  std::string result;
  if (nextFree) {
    result = resultReg(b.type, ndi, ndf);
    ins((f ? "movaps " : "mov "), result, ", ", bReg);
  } else {  // no register left: b waits in a slot of its own
    int held = allocTemp();
    ++*temps;
    ins((f ? "movss " : "mov "), isPointer(b.type) ? "qword ptr " : "dword ptr ", slot(held), ", ", bReg);
    result = (isPointer(b.type) ? "qword ptr " : "dword ptr ") + slot(held);
  }
  ins(store, aReg, ", ", width, slot(saved));
  return result;
}

void FunctionGen::applyBinary(const Expr& e, const std::string& rhs, int di, int df) {
  std::string reg = resultReg(e.type, di, df);
  bool f = isFloat(e.type);
  switch (e.op) {
    case Op::Add: ins((f ? "addss " : "add "), reg, ", ", rhs); break;
    case Op::Sub: ins((f ? "subss " : "sub "), reg, ", ", rhs); break;
    case Op::Mul:
      if (f) ins("mulss ", reg, ", ", rhs);
      else if (isImmediate(rhs)) ins("imul ", reg, ", ", reg, ", ", rhs);
      else ins("imul ", reg, ", ", rhs);
      break;
    case Op::Div:
      if (f) ins("divss ", reg, ", ", rhs);
      else integerDivide(e, rhs, di);
      break;
    case Op::Mod: integerDivide(e, rhs, di); break;
    case Op::And: ins("and ", reg, ", ", rhs); break;
    case Op::Or: ins("or ", reg, ", ", rhs); break;
    case Op::Xor: ins("xor ", reg, ", ", rhs); break;
    default: shift(e, rhs, di); break;
  }
}

// A chain of joins, walked along its left spine like binary(): the text so far waits in
// a slot while the next piece is evaluated.
void FunctionGen::concat(const Expr& top, int di, int df, const std::string* into) {
  std::vector<const Expr*> spine{&top};
  while (spine.back()->args[0]->op == Op::Concat) spine.push_back(&*spine.back()->args[0]);
  const Expr& bottom = *spine.back();
  if (into) call(linkName(Internal::StrConcat), {Arg("mov %, qword ptr " + *into), Arg(&*bottom.args[1])});
  else call(linkName(Internal::StrConcat), {Arg(&*bottom.args[0]), Arg(&*bottom.args[1])});
  for (auto it = spine.rbegin() + 1; it != spine.rend(); ++it) {
    int held = allocTemp();
    ins("mov qword ptr ", slot(held), ", rax");
    call(linkName(Internal::StrConcat), {Arg("mov %, qword ptr " + slot(held)), Arg(&*(*it)->args[1])});
    freeTemp();
  }
  moveResult(top.type, di, df);
}

// Abs and Sgn of the integer in the pool register at di, as the runtime's qdAbs and qdSgn:
// Abs keeps -2147483648 (neg overflows, and cmovl sees the overflow); Sgn is (x>0)-(x<0).
void FunctionGen::intSign(Op op, int di) {
  const char* reg = r32(kIntPool[di]);
  ins("mov ecx, ", reg);
  if (op == Op::Abs) {
    ins("neg ", reg);
    ins("cmovl ", reg, ", ecx");
    return;
  }
  ins("sar ecx, 31");
  ins("test ", reg, ", ", reg);
  ins("setg ", r8(kIntPool[di]));
  ins("movzx ", reg, ", ", r8(kIntPool[di]));
  ins("or ", reg, ", ecx");
}

// Abs clears the sign bit; Sgn gives 1.0 above zero, 0.0 at either zero and -1.0 below
// and for NaN, as qdFSgn does.
void FunctionGen::floatSign(Op op, int df) {
  std::string reg = xmm(df);
  if (op == Op::Abs) {
    uint32_t bits = 0x7FFFFFFF;
    float mask;
    std::memcpy(&mask, &bits, 4);
    ins("movss xmm15, ", m_.floatConstant(mask));
    ins("andps ", reg, ", xmm15");
    return;
  }
  std::string done = m_.newLabel();
  ins("xorps xmm15, xmm15");
  ins("ucomiss ", reg, ", xmm15");
  ins("movss ", reg, ", ", m_.floatConstant(1.0f));
  ins("ja ", done);
  ins("movss ", reg, ", ", m_.floatConstant(-1.0f));
  ins("jp ", done);
  ins("jne ", done);
  ins("xorps ", reg, ", ", reg);
  label(done);
}

// idiv works on edx:eax; at depth > 0 rax holds a live value, kept in a slot meanwhile.
// A zero divisor faults, which the runtime reports as "Integer divide by zero".
void FunctionGen::integerDivide(const Expr& e, const std::string& rhs, int di) {
  std::string reg = r32(kIntPool[di]);
  bool mod = e.op == Op::Mod;
  // x / -1 is -x and x Mod -1 is 0, wrapping like the other operators, where idiv would
  // fault on -2147483648 / -1.
  if (rhs == "-1") {
    ins((mod ? "xor " : "neg "), reg, (mod ? ", " + reg : std::string()));
    return;
  }
  if (isImmediate(rhs) && !debug()) {
    int32_t d = std::stoi(rhs);
    if (d >= 2) return constantDivide(mod, d, di);
  }
  std::string divisor = rhs, done;
  if (isImmediate(rhs)) {
    ins("mov ecx, ", rhs);
    divisor = "ecx";
  } else {
    std::string divide = m_.newLabel();
    done = m_.newLabel();
    ins("cmp ", divisor, ", -1");
    ins("jne ", divide);
    ins((mod ? "xor " : "neg "), reg, (mod ? ", " + reg : std::string()));
    ins("jmp ", done);
    label(divide);
  }
  int saved = 0;
  if (di > 0) {
    saved = allocTemp();
    ins("mov qword ptr ", slot(saved), ", rax");
    ins("mov eax, ", reg);
  }
  ins("cdq");
  ins("idiv ", divisor);
  if (di > 0) {
    ins("mov ", reg, (e.op == Op::Mod ? ", edx" : ", eax"));
    ins("mov rax, qword ptr ", slot(saved));
    freeTemp();
  } else if (e.op == Op::Mod) {
    ins("mov eax, edx");
  }
  if (!done.empty()) label(done);
}

namespace {

// The multiplier m (below 2^32) and shift s for a signed 32-bit division by d >= 2, not a
// power of 2 (Hacker's Delight, 10-1): x / d = (x * m) >> (32 + s), taken in 64 bits,
// plus 1 when x < 0.
void divisionMagic(int32_t d, uint32_t* m, int* s) {
  const uint32_t two31 = 0x80000000u, ad = uint32_t(d);
  uint32_t anc = two31 - 1 - two31 % ad;
  int p = 31;
  uint32_t q1 = two31 / anc, r1 = two31 - q1 * anc, q2 = two31 / ad, r2 = two31 - q2 * ad, delta;
  do {
    ++p;
    q1 *= 2;
    r1 *= 2;
    if (r1 >= anc) {
      ++q1;
      r1 -= anc;
    }
    q2 *= 2;
    r2 *= 2;
    if (r2 >= ad) {
      ++q2;
      r2 -= ad;
    }
    delta = ad - r2;
  } while (q1 < delta || (q1 == delta && r1 == 0));
  *m = q2 + 1;
  *s = p - 32;
}

}  // namespace

// x / d and x Mod d for a constant d >= 2 without idiv (which takes tens of cycles),
// truncating toward zero as idiv does; rcx and rdx serve. A power of 2 is a shift of x
// plus d - 1 when x < 0; other divisors multiply by a magic number.
void FunctionGen::constantDivide(bool mod, int32_t d, int di) {
  std::string reg = r32(kIntPool[di]);
  if ((d & (d - 1)) == 0) {
    int k = std::countr_zero(uint32_t(d));
    ins("mov ecx, ", reg);
    if (k > 1) ins("sar ecx, 31");
    ins("shr ecx, ", 32 - k);
    ins("add ecx, ", reg);
    if (mod) {
      ins("and ecx, ", -d);
      ins("sub ", reg, ", ecx");
    } else {
      ins("sar ecx, ", k);
      ins("mov ", reg, ", ecx");
    }
    return;
  }
  uint32_t m;
  int s;
  divisionMagic(d, &m, &s);
  ins("movsxd rcx, ", reg);
  if (m < 0x80000000u) {
    ins("imul rcx, rcx, ", m);
  } else {
    ins("mov edx, ", m);  // zero-extended: m as a positive 64-bit number
    ins("imul rcx, rdx");
  }
  ins("sar rcx, ", 32 + s);
  ins("mov edx, ", reg);
  ins("shr edx, 31");
  ins("add ecx, edx");
  if (mod) {
    ins("imul ecx, ecx, ", d);
    ins("sub ", reg, ", ecx");
  } else {
    ins("mov ", reg, ", ecx");
  }
}

// Shift counts are taken modulo 32, as the processor does for 32-bit shifts.
void FunctionGen::shift(const Expr& e, const std::string& rhs, int di) {
  const char* op = e.op == Op::Shl ? "shl " : e.op == Op::Shr ? "shr " : "sar ";
  std::string reg = r32(kIntPool[di]);
  if (isImmediate(rhs)) {
    ins(op, reg, ", ", std::stoi(rhs) & 31);
    return;
  }
  ins("mov ecx, ", rhs);
  ins(op, reg, ", cl");
}

// Sets the flags for a comparison and returns the condition that holds when it is true:
// a jcc suffix, or "feq" / "fne" for float equality (false / true when unordered).
std::string FunctionGen::compare(const Expr& e, int di, int df) {
  static const char* const kInt[] = {"e", "ne", "l", "g", "le", "ge"};
  int which = int(e.op) - int(Op::Eq);
  const Expr& a = *e.args[0];
  const Expr& b = *e.args[1];
  switch (e.operandType.kind) {
    case Type::String:
      call(linkName(Internal::StrCompare), {Arg(&a), Arg(&b)});
      ins("test eax, eax");
      return kInt[which];
    case Type::Object: case Type::Null: {
      // Objects are equal when their field blocks are: a deleted object equals Null.
      std::string reg = r64(kIntPool[di]);
      auto fields = [&](const std::string& r) {
        std::string skip = m_.newLabel();
        ins("test ", r, ", ", r);
        ins("jz ", skip);
        ins("mov ", r, ", qword ptr [", r, "]");
        label(skip);
      };
      if (b.op == Op::ConstNull) {
        gen(a, di, df);
        fields(reg);
        ins("test ", reg, ", ", reg);
        return kInt[which];
      }
      int temp;
      std::string rhs = pair(a, b, di, df, &temp);
      ins("mov rcx, ", rhs);
      if (temp) freeTemp();
      fields(reg);
      fields("rcx");
      ins("cmp ", reg, ", rcx");
      return kInt[which];
    }
    case Type::Float: {
      int temp;
      std::string rhs = pair(a, b, di, df, &temp, true);
      std::string reg = xmm(df);
      if (e.op == Op::Lt || e.op == Op::Le) {
        if (rhs.rfind("xmm", 0) != 0) {
          ins("movss xmm15, ", rhs);
          rhs = "xmm15";
        }
        ins("ucomiss ", rhs, ", ", reg);
      } else {
        ins("ucomiss ", reg, ", ", rhs);
      }
      if (temp) freeTemp();
      static const char* const kFloat[] = {"feq", "fne", "a", "a", "ae", "ae"};
      return kFloat[which];
    }
    default: {
      const Home* h = registerHome(a);
      if (h && isSimple(b)) {
        ins("cmp ", r32(h->reg), ", ", operand(b));
        return kInt[which];
      }
      int temp;
      std::string rhs = pair(a, b, di, df, &temp, true);
      ins("cmp ", resultReg(a.type, di, df), ", ", rhs);
      if (temp) freeTemp();
      return kInt[which];
    }
  }
}

void FunctionGen::jump(const std::string& cc, bool whenTrue, const std::string& target) {
  if (cc == "feq" || cc == "fne") {
    bool jumpOnEqual = (cc == "feq") == whenTrue;
    if (jumpOnEqual) {
      std::string skip = m_.newLabel();
      ins("jp ", skip);
      ins("je ", target);
      label(skip);
    } else {
      ins("jp ", target);
      ins("jne ", target);
    }
    return;
  }
  ins("j", (whenTrue ? cc : std::string(inverse(cc))), " ", target);
}

void FunctionGen::condJump(const Expr& e, bool whenTrue, const std::string& target, int di, int df) {
  if (e.op == Op::ConstInt) {
    if ((e.intValue != 0) == whenTrue) ins("jmp ", target);
    return;
  }
  if (e.op == Op::LogicalNot) return condJump(*e.args[0], !whenTrue, target, di, df);
  if (isComparison(e.op)) return jump(compare(e, di, df), whenTrue, target);
  // Or is true when either side is; And only when both sides are 1/0 values. The right
  // side is skipped only when evaluating it can change nothing: no call, no runtime check
  // (a field of Null, an index out of bounds, a division by 0 raise errors in any build).
  // A chain of one operator is walked along its left spine: leaves in source order.
  auto skips = [&](const Expr& x) {
    return x.op == e.op && (x.op == Op::Or || (x.op == Op::And && isBoolean(x))) &&
           !(flags(*x.args[1]) & (kCalls | kTraps));
  };
  if (skips(e)) {
    std::vector<const Expr*> leaves;
    const Expr* x = &e;
    for (; skips(*x); x = &*x->args[0]) leaves.push_back(&*x->args[1]);
    leaves.push_back(x);
    std::reverse(leaves.begin(), leaves.end());
    // Or jumping when true (And when false) jumps on the first leaf that decides; otherwise
    // a deciding leaf skips the rest and the last one decides.
    if ((e.op == Op::Or) == whenTrue) {
      for (const Expr* leaf : leaves) condJump(*leaf, whenTrue, target, di, df);
    } else {
      std::string skip = m_.newLabel();
      for (size_t k = 0; k + 1 < leaves.size(); ++k) condJump(*leaves[k], !whenTrue, skip, di, df);
      condJump(*leaves.back(), whenTrue, target, di, df);
      label(skip);
    }
    return;
  }
  gen(e, di, df);
  std::string reg = resultReg(e.type, di, df);
  ins("test ", reg, ", ", reg);
  ins((whenTrue ? "jnz " : "jz "), target);
}

void FunctionGen::convert(const Expr& e, int di, int df) {
  const Expr& a = *e.args[0];
  Type::Kind from = a.type.kind, to = e.type.kind;
  const char* fn = nullptr;
  if (to == Type::String) {
    fn = linkName(from == Type::Int     ? Internal::StrFromInt
                  : from == Type::Float ? Internal::StrFromFloat
                                        : Internal::ObjToStr);
  } else if (from == Type::String) {
    fn = linkName(to == Type::Int ? Internal::StrToInt : Internal::StrToFloat);
  }
  if (fn) {
    call(fn, {Arg(&a)});
    return moveResult(e.type, di, df);
  }
  gen(a, di, df);
  if (from == Type::Int && to == Type::Float) ins("cvtsi2ss ", xmm(df), ", ", r32(kIntPool[di]));
  else if (from == Type::Float && to == Type::Int) ins("cvtss2si ", r32(kIntPool[di]), ", ", xmm(df));
}

// ---- places ----

std::string FunctionGen::address(const Expr& place, int di, int df, bool atOnce) {
  switch (place.op) {
    case Op::Field: return fieldAddress(place, di, df);
    case Op::VecElem: return vectorAddress(place, di, df);
    case Op::ArrayElem: return arrayAddress(place, di, df, atOnce);
    default: return varMemory(place.var);
  }
}

std::string FunctionGen::fieldAddress(const Expr& e, int di, int df) {
  std::string offset = "+" + std::to_string(records::kSlotSize * e.index) + "]";
  const Expr& object = *e.args[0];
  bool cacheable = object.op == Op::Var && inCall_ == 0;
  if (cacheable)
    for (size_t k = 0; k < std::size(blocks_); ++k)
      if (blocks_[k].valid && blocks_[k].var.scope == object.var.scope && blocks_[k].var.index == object.var.index) {
        pinnedBlocks_ |= 1u << k;
        return "[" + std::string(r64(kBlockRegs[k])) + offset;
      }
  std::string reg = r64(kIntPool[di]);
  gen(object, di, df);
  if (debug()) {
    ins("test ", reg, ", ", reg);
    ins("jz ", nullObjectLabel());
  }
  ins("mov ", reg, ", qword ptr [", reg, "]");
  if (debug()) {
    ins("test ", reg, ", ", reg);
    ins("jz ", nullObjectLabel());
  }
  // A register that an address of this statement still names is not reused, even when
  // a label in between made its entry invalid.
  if (cacheable) {
    int k = -1;
    for (size_t n = 0; n < std::size(blocks_) && k < 0; ++n) {
      size_t at = size_t(nextBlock_ + int(n)) % std::size(blocks_);
      if (!(pinnedBlocks_ >> at & 1)) k = int(at);
    }
    if (k >= 0) {
      nextBlock_ = k + 1;
      pinnedBlocks_ |= 1u << k;
      ins("mov ", r64(kBlockRegs[k]), ", ", reg);
      blocks_[k] = {object.var, true};
    }
  }
  return "[" + reg + offset;
}

std::string FunctionGen::vectorAddress(const Expr& e, int di, int df) {
  const Expr& base = *e.args[0];
  const Expr& index = *e.args[1];
  std::string reg = r64(kIntPool[di]);
  if (index.op == Op::ConstInt) {
    ins("mov ", reg, ", qword ptr ", address(base, di, df));
    return "[" + reg + "+" + std::to_string(records::kSlotSize * index.intValue) + "]";
  }
  int temp = 0;
  bool early = !isSimple(index) && (hasCall(index) || di + 1 >= kIntPoolSize);
  if (early) {
    gen(index, di, df);
    temp = allocTemp();
    ins("mov dword ptr ", slot(temp), ", ", r32(kIntPool[di]));
  }
  ins("mov ", reg, ", qword ptr ", address(base, di, df));
  if (early) {
    ins("mov ecx, dword ptr ", slot(temp));
    freeTemp();
  } else if (isSimple(index)) {
    ins("mov ecx, ", operand(index));
  } else {
    gen(index, di + 1, df);
    ins("mov ecx, ", r32(kIntPool[di + 1]));
  }
  if (debug()) {
    ins("cmp ecx, ", base.type.vectorSize);
    ins("jae ", boundsLabel(true));
  }
  ins("movsxd rcx, ecx");
  ins("lea ", reg, ", [", reg, "+", records::kScaledIndex, "]");
  return "[" + reg + "]";
}

// The flat index is i0 + i1*c0 + i2*c1 ..., with c the running products the runtime keeps
// in the array record after Dim. Debug builds check each partial sum against its product.
std::string FunctionGen::arrayAddress(const Expr& e, int di, int df, bool atOnce) {
  const std::string& rec = p_.arrays[e.index].linkName;
  std::string reg32 = r32(kIntPool[di]), reg64 = r64(kIntPool[di]);
  size_t n = e.args.size();
  // One index held in a register, unchecked: straight into rcx.
  // The base: in a register through the loop, or loaded.
  const char* hoisted = hoistedBase(e.index);
  std::string base = hoisted ? std::string(hoisted) : reg64;
  auto loadBase = [&] {
    if (!hoisted) ins("mov ", reg64, ", qword ptr [rip+", rec, "]");
  };
  if (const Home* h = n == 1 && !debug() ? registerHome(*e.args[0]) : nullptr) {
    ins("movsxd rcx, ", r32(h->reg));
    loadBase();
    if (atOnce) return "[" + base + "+" + std::string(records::kScaledIndex) + "]";
    ins("lea ", reg64, ", [", base, "+", records::kScaledIndex, "]");
    return "[" + reg64 + "]";
  }
  bool anyCall = false;
  for (const auto& a : e.args) anyCall = anyCall || hasCall(*a);
  std::vector<int> temps(n, 0);
  int held = 0;
  for (size_t k = 0; k < n; ++k) {
    const Expr& index = *e.args[k];
    if (isDeferrable(index) || !(anyCall || (k > 0 && di + 1 >= kIntPoolSize))) continue;
    gen(index, di, df);
    temps[k] = allocTemp();
    ++held;
    ins("mov dword ptr ", slot(temps[k]), ", ", reg32);
  }
  auto size = [&](size_t k) {
    return "dword ptr [rip+" + rec + "+" + std::to_string(records::kArraySizes + records::kArraySizeBytes * k) + "]";
  };
  for (size_t k = 0; k < n; ++k) {
    const Expr& index = *e.args[k];
    std::string into = k == 0 ? reg32 : "ecx";
    if (temps[k]) ins("mov ", into, ", dword ptr ", slot(temps[k]));
    else if (isSimple(index)) ins("mov ", into, ", ", operand(index));
    else if (k == 0) gen(index, di, df);
    else {
      gen(index, di + 1, df);
      ins("mov ecx, ", r32(kIntPool[di + 1]));
    }
    if (k > 0) {
      ins("imul ecx, ", size(k - 1));
      ins("add ", reg32, ", ecx");
    }
    if (debug()) {
      ins("cmp ", reg32, ", ", size(k));
      ins("jae ", boundsLabel(false));
    }
  }
  for (int k = 0; k < held; ++k) freeTemp();
  ins("movsxd rcx, ", reg32);
  loadBase();
  if (atOnce) return "[" + base + "+" + std::string(records::kScaledIndex) + "]";
  ins("lea ", reg64, ", [", base, "+", records::kScaledIndex, "]");
  return "[" + reg64 + "]";
}

}  // namespace qbc::codegen
