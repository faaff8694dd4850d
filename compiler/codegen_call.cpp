// Code generation of calls, System V style both ways: integers and handles as 32-bit
// values, floats in xmm registers, strings and objects as pointers; the first six
// integer-class arguments in rdi, rsi, rdx, rcx, r8, r9, the first eight floats in
// xmm0-xmm7, the rest on the stack in order.
#include "codegen_internal.h"

namespace qbc::codegen {

namespace {

constexpr int kArgGprs[] = {RDI, RSI, RDX, RCX, R8, R9};

struct Placement {
  int gpr = -1, xmm = -1, stack = -1;
  int temp = 0;  // frame slot holding the value evaluated ahead of the others
  bool isFloat = false, isPointer = false;
};

}  // namespace

void FunctionGen::callExpr(const Expr& e) {
  std::vector<Arg> args;
  for (const auto& a : e.args) args.push_back(Arg(a));
  switch (e.op) {
    case Op::CallFunction: return call(p_.functions[e.index].linkName, std::move(args));
    case Op::CallCommand: return call(p_.commands[e.index].linkName, std::move(args));
    case Op::CallLibrary:
      // User-library functions take texts, not string objects, and return texts.
      for (Arg& a : args) a.cstr = a.expr->type.kind == Type::String;
      call(p_.libraryFunctions[e.index].slotName, std::move(args), true);
      if (e.type.kind == Type::String) call(linkName(Internal::CStrToStr), {Arg("mov %, rax")});
      return;
    case Op::Pow: return call(linkName(Internal::FPow), std::move(args));
    default: return call(linkName(Internal::FMod), std::move(args));  // float Mod
  }
}

// Arguments up to the last one that calls out are evaluated in order into frame slots
// (constants and locals excepted: no call can change them); the others are computed
// straight into their registers, integer-class first, then floats in ascending order, so
// that no evaluation disturbs an argument already in place.
void FunctionGen::call(std::string_view target, const Arg* args, size_t count, bool indirect) {
  forgetBlocks();
  ++inCall_;
  struct Leave {
    FunctionGen& gen;
    ~Leave() {
      gen.forgetBlocks();
      --gen.inCall_;
    }
  } leave{*this};
  // Calls rarely take more than a few arguments; their placements stay on the stack then.
  Placement few[8];
  std::vector<Placement> many(count > std::size(few) ? count : 0);
  Placement* place = count > std::size(few) ? many.data() : few;
  int gprs = 0, xmms = 0, stack = 0;
  int last = -1;
  for (size_t i = 0; i < count; ++i) {
    const Arg& a = args[i];
    Placement& p = place[i];
    p.isFloat = a.expr ? (!a.address && isFloat(a.expr->type)) : a.isFloat;
    p.isPointer = !p.isFloat && (!a.expr || a.address || a.cstr || isPointer(a.expr->type));
    if (p.isFloat) {
      if (xmms < 8) p.xmm = xmms++;
      else p.stack = stack++;
    } else if (gprs < 6) {
      p.gpr = kArgGprs[gprs++];
    } else {
      p.stack = stack++;
    }
    if (a.expr && (a.cstr || hasCall(*a.expr))) last = int(i);
  }

  int held = 0;
  for (size_t i = 0; i < count; ++i) {
    const Arg& a = args[i];
    if (!a.expr) continue;
    bool deferrable = !a.address ? isDeferrable(*a.expr) : a.expr->op == Op::Var;
    if (!(a.cstr || usesFixed(*a.expr) || (int(i) <= last && !deferrable))) continue;
    if (a.address) {
      ins("lea rax, ", address(*a.expr, 0, 0));
    } else {
      gen(*a.expr, 0, 0);
      if (a.cstr) call(linkName(Internal::StrToCStr), {Arg("mov %, rax")});
    }
    place[i].temp = allocTemp();
    ++held;
    if (place[i].isFloat) ins("movss dword ptr ", slot(place[i].temp), ", xmm0");
    else ins("mov qword ptr ", slot(place[i].temp), ", rax");
  }

  // Loads argument i into the integer register `reg` (64-bit name).
  auto loadGpr = [&](size_t i, int reg) {
    const Arg& a = args[i];
    const Placement& p = place[i];
    if (!a.expr) {
      std::string_view load = a.load;
      size_t at = load.find('%');
      return ins(load.substr(0, at), r64(reg), load.substr(at + 1));
    }
    if (p.temp) return ins("mov ", r64(reg), ", qword ptr ", slot(p.temp));
    if (a.address) return ins("lea ", r64(reg), ", ", address(*a.expr, 0, 0));
    if (isSimple(*a.expr)) {
      std::string op = operand(*a.expr);
      if (op == "0") return ins("xor ", r32(reg), ", ", r32(reg));
      return ins("mov ", (p.isPointer ? r64(reg) : r32(reg)), ", ", op);
    }
    if (std::string sum = sumAddress(*a.expr); !sum.empty()) return ins("lea ", r32(reg), ", ", sum);
    gen(*a.expr, 0, 0);
    if (reg != RAX) ins("mov ", r64(reg), ", rax");
  };
  auto loadXmm = [&](size_t i, int n) {
    const Arg& a = args[i];
    const Placement& p = place[i];
    if (p.temp) return ins("movss ", xmm(n), ", dword ptr ", slot(p.temp));
    if (const Home* h = registerHome(*a.expr)) return ins("movaps ", xmm(n), ", ", xmm(h->reg));
    if (isSimple(*a.expr) && a.expr->op != Op::ConstFloat) return ins("movss ", xmm(n), ", ", operand(*a.expr));
    gen(*a.expr, 0, n);
  };

  int area = (stack * 8 + 15) / 16 * 16;
  if (area) ins("sub rsp, ", area);
  for (size_t i = 0; i < count; ++i) {
    const Placement& p = place[i];
    if (p.stack < 0) continue;
    std::string at = "[rsp+" + std::to_string(8 * p.stack) + "]";
    if (p.isFloat) {
      loadXmm(i, 0);
      ins("movss dword ptr ", at, ", xmm0");
    } else {
      loadGpr(i, RAX);
      ins("mov qword ptr ", at, ", rax");
    }
  }
  for (size_t i = 0; i < count; ++i)
    if (place[i].gpr >= 0) loadGpr(i, place[i].gpr);
  for (size_t i = 0; i < count; ++i)
    if (place[i].xmm >= 0) loadXmm(i, place[i].xmm);

  for (size_t k = 0; k < floatRegs_.size(); ++k)
    if (liveFloats_ >> k & 1) ins("movss dword ptr ", slot(floatSaves_[k]), ", ", xmm(floatRegs_[k]));
  if (indirect) ins("call qword ptr [rip+", target, "]");
  else ins("call ", target);
  for (size_t k = 0; k < floatRegs_.size(); ++k)
    if (liveFloats_ >> k & 1) ins("movss ", xmm(floatRegs_[k]), ", dword ptr ", slot(floatSaves_[k]));
  if (area) ins("add rsp, ", area);
  for (int k = 0; k < held; ++k) freeTemp();
}

}  // namespace qbc::codegen
