// Code generation of one function: where its locals live, its frame, prologue and
// epilogue, and its statements.
#include <algorithm>
#include <bit>
#include <map>

#include "codegen_internal.h"
#include "codegen_records.h"
#include "ir_walk.h"

namespace qbc::codegen {

FunctionGen::FunctionGen(ModuleState& module, int32_t index, std::string& out)
    : m_(module), p_(module.program), f_(module.program.functions[index]), index_(index), out_(&out) {}

// ---- homes of the locals ----

void FunctionGen::countExpr(const Expr& root, int weight) {
  ir::forEachNode(root, [&](const Expr& e) {
    if (e.op == Op::Var && e.var.scope == ir::Scope::Local) useWeights_[e.var.index] += weight;
  });
}

void FunctionGen::countUses(const std::vector<Stmt>& body, int weight) {
  for (const Stmt& s : body) {
    bool loop = s.op == StmtOp::While || s.op == StmtOp::Repeat || s.op == StmtOp::For || s.op == StmtOp::ForEach;
    int inner = loop ? std::min(weight * 8, 1 << 20) : weight;
    for (const Expr* e : {s.a, s.b, s.c, s.d})
      if (e) countExpr(*e, s.op == StmtOp::For || s.op == StmtOp::While || s.op == StmtOp::Repeat ? inner : weight);
    for (const auto& a : s.args) countExpr(*a, weight);
    if (s.op == StmtOp::For) useWeights_[s.limit] += inner;
    if (s.op == StmtOp::Goto || s.op == StmtOp::Gosub) ++jumpsTo_[size_t(s.label)];
    countUses(s.body, inner);
    countUses(s.elseBody, weight);
  }
}

void FunctionGen::allocateHomes() {
  useWeights_.assign(f_.locals.size(), 0);
  jumpsTo_.assign(f_.labels.size(), 0);
  for (int32_t i = 0; i < f_.paramCount; ++i) useWeights_[i] += 1;
  countUses(f_.body, 1);
  std::vector<int32_t> order(f_.locals.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int32_t(i);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return useWeights_[a] > useWeights_[b]; });

  static constexpr int kGprs[] = {RBX, R12, R13, R14, R15};
  homes_.assign(f_.locals.size(), Home{});
  size_t gprs = 0;
  int xmms = 8;
  for (int32_t i : order) {
    const Type& t = f_.locals[i].type;
    if (!t.isScalar() || useWeights_[i] == 0) continue;
    if (t.kind == Type::Int && gprs < std::size(kGprs)) {
      homes_[i] = Home{Home::Gpr, kGprs[gprs++], 0};
      savedGprs_.push_back(homes_[i].reg);
    } else if (t.kind == Type::Float && xmms < kFloatScratch) {
      homes_[i] = Home{Home::Xmm, xmms++, 0};
      floatRegs_.push_back(homes_[i].reg);
    }
  }
  frameEnd_ = -8 * int(savedGprs_.size());
  auto fixed = [&] { return frameEnd_ -= 8; };
  for (size_t i = 0; i < homes_.size(); ++i)
    if (homes_[i].kind == Home::Frame) homes_[i].offset = fixed();
  for (size_t i = 0; i < floatRegs_.size(); ++i) floatSaves_.push_back(fixed());
  std::vector<int> bitOfLocal(homes_.size(), -1);
  for (size_t i = 0; i < homes_.size(); ++i)
    if (homes_[i].kind == Home::Xmm) bitOfLocal[i] = homes_[i].reg - floatRegs_.front();
  floatLiveness_ = std::make_unique<FloatLiveness>(f_, bitOfLocal);
  // Without locals to release on the way out, a result stays in rax / xmm0.
  returnInRegister_ = !debug();
  for (const ir::Variable& v : f_.locals)
    if (!v.type.isScalar() || v.type.kind == Type::String || v.type.kind == Type::Object) returnInRegister_ = false;
  if (f_.result.kind != Type::Void && !returnInRegister_) returnSlot_ = fixed();
  if (index_ == 0) gosubBaseSlot_ = fixed();
}

// ---- prologue and epilogue ----

// Parameters arrive as the System V convention places them: the first six integer-class
// values (integers, strings, objects) in rdi, rsi, rdx, rcx, r8, r9, the first eight
// floats in xmm0-xmm7, the rest on the stack above the return address.
void FunctionGen::prologue() {
  append(*out_, "\t.globl ", f_.linkName, "\n\t.type ", f_.linkName, ", @function\n");
  label(f_.linkName);
  if (frameless_) {
    for (int reg : savedGprs_) ins("push ", r64(reg));
    if (savedGprs_.size() % 2 == 0) ins("sub rsp, 8");  // rsp 16-byte aligned at calls
  } else {
    ins("push rbp");
    ins("mov rbp, rsp");
    for (int reg : savedGprs_) ins("push ", r64(reg));
  }
  int below = -frameEnd_ + 8 * maxTemps_;
  if ((below + 8 * 0) % 16) below += 8;
  int size = below - 8 * int(savedGprs_.size());
  if (size > 0 && !frameless_) ins("sub rsp, ", size);

  // Every local starts as zero: frame slots, then registers not holding a parameter.
  int slots = (-frameEnd_ - 8 * int(savedGprs_.size())) / 8;
  if (slots > 0) {
    ins("xor eax, eax");
    if (slots <= 16) {
      for (int k = 0; k < slots; ++k) ins("mov qword ptr ", slot(frameEnd_ + 8 * k), ", rax");
    } else {
      ins("lea r11, ", slot(frameEnd_));
      ins("mov r10d, ", slots);
      std::string loop = m_.newLabel();
      label(loop);
      ins("mov qword ptr [r11], rax");
      ins("add r11, 8");
      ins("dec r10d");
      ins("jnz ", loop);
    }
  }
  // Registers need it only when the local may be read before it is assigned (release
  // builds; debug builds zero them all).
  std::vector<int> bitOfLocal(homes_.size(), -1);
  int bits = 0;
  for (size_t i = size_t(f_.paramCount); i < homes_.size(); ++i)
    if (homes_[i].kind != Home::Frame) bitOfLocal[i] = bits++;
  uint32_t zero = debug() ? ~0u : readBeforeAssigned(f_, bitOfLocal);
  for (size_t i = size_t(f_.paramCount); i < homes_.size(); ++i) {
    if (bitOfLocal[i] < 0 || !(zero >> bitOfLocal[i] & 1)) continue;
    if (homes_[i].kind == Home::Gpr) ins("xor ", r32(homes_[i].reg), ", ", r32(homes_[i].reg));
    if (homes_[i].kind == Home::Xmm) ins("xorps ", xmm(homes_[i].reg), ", ", xmm(homes_[i].reg));
  }

  static constexpr int kArgGprs[] = {RDI, RSI, RDX, RCX, R8, R9};
  int gpr = 0, fpr = 0, stack = 16;
  for (int32_t i = 0; i < f_.paramCount; ++i) {
    const Type& t = f_.locals[i].type;
    const Home& h = homes_[i];
    std::string from;
    bool inStack = false;
    if (isFloat(t)) {
      if (fpr < 8) from = xmm(fpr++);
      else inStack = true;
    } else if (gpr < 6) {
      from = isPointer(t) ? r64(kArgGprs[gpr]) : r32(kArgGprs[gpr]);
      ++gpr;
    } else {
      inStack = true;
    }
    if (inStack) {
      from = isFloat(t) ? "xmm15" : isPointer(t) ? "rax" : "eax";
      ins((isFloat(t) ? "movss " : "mov "), from, ", ", (isPointer(t) ? "qword ptr " : "dword ptr "), slot(stack));
      stack += 8;
    }
    if (useWeights_[i] == 0 && t.kind != Type::String && t.kind != Type::Object) continue;
    if (t.kind == Type::Object) {
      // The parameter holds a counted reference, like any object variable.
      std::string skip = m_.newLabel();
      ins("test ", from, ", ", from);
      ins("jz ", skip);
      ins("inc dword ptr [", from, "+", records::kRefCount, "]");
      label(skip);
    }
    if (h.kind == Home::Gpr) ins("mov ", r32(h.reg), ", ", from);
    else if (h.kind == Home::Xmm) ins("movaps ", xmm(h.reg), ", ", from);
    else ins((isFloat(t) ? "movss dword ptr " : isPointer(t) ? "mov qword ptr " : "mov dword ptr "), slot(h.offset), ", ", from);
  }

  if (index_ == 0) {
    call(linkName(Internal::Restore), {Arg("lea %, [rip+__DATA]")});
    call(linkName(Internal::LoadLibs), {Arg("lea %, [rip+__LIBS]")});
    for (const ir::Global& g : p_.globals) {
      if (g.var.type.isScalar()) continue;
      call(linkName(Internal::VecAlloc), {Arg("lea %, [rip+" + m_.vectorType(g.var.type, g.var.type.vectorSize) + "]")});
      ins("mov qword ptr [rip+", g.linkName, "], rax");
    }
    ins("mov qword ptr ", slot(gosubBaseSlot_), ", rsp");
  }
  for (size_t i = 0; i < homes_.size(); ++i) {
    const Type& t = f_.locals[i].type;
    if (t.isScalar()) continue;
    call(linkName(Internal::VecAlloc), {Arg("lea %, [rip+" + m_.vectorType(t, t.vectorSize) + "]")});
    ins("mov qword ptr ", slot(homes_[i].offset), ", rax");
  }
  if (debug() && index_ != 0 && f_.pos.line > 0)
    call(linkName(Internal::DebugEnter), {Arg("mov %, " + std::to_string(f_.pos.file)),
                            Arg("mov %, " + std::to_string(f_.pos.line)),
                            Arg("mov %, " + std::to_string(index_))});
}

// Falling off the end returns the zero of the result type (an empty string for strings);
// every exit then releases the strings, objects and vectors the locals hold.
void FunctionGen::epilogue() {
  // A function whose locals all live in registers, with no temporaries, no parameters on
  // the stack and no debug bookkeeping, needs no frame: no rbp, two instructions less on
  // the way in and out of every call (small recursive functions are mostly that).
  int stackParams = 0, gprs = 0, fprs = 0;
  for (int32_t i = 0; i < f_.paramCount; ++i)
    stackParams += isFloat(f_.locals[i].type) ? fprs++ >= 8 : gprs++ >= 6;
  frameless_ = !debug() && index_ != 0 && frameEnd_ == -8 * int(savedGprs_.size()) && maxTemps_ == 0 &&
               stackParams == 0;
  if (f_.result.kind == Type::String) {
    call(linkName(Internal::StrConst), {Arg("lea %, [rip+.LSempty]")});
    if (!returnInRegister_) ins("mov qword ptr ", slot(returnSlot_), ", rax");
  } else if (returnInRegister_ && isFloat(f_.result)) {
    ins("xorps xmm0, xmm0");
  } else if (returnInRegister_ && f_.result.kind != Type::Void) {
    ins("xor eax, eax");
  }
  label(returnLabel_);
  liveFloats_ = 0;  // no local is read again: the releases below need not save any
  for (size_t i = 0; i < homes_.size(); ++i) {
    const Type& t = f_.locals[i].type;
    std::string load = "mov %, qword ptr " + slot(homes_[i].offset);
    if (!t.isScalar()) {
      call(linkName(Internal::VecFree), {Arg(load),
                           Arg("lea %, [rip+" + m_.vectorType(t, t.vectorSize) + "]")});
    } else if (t.kind == Type::String) {
      call(linkName(Internal::StrRelease), {Arg(load)});
    } else if (t.kind == Type::Object) {
      call(linkName(Internal::ObjRelease), {Arg(load)});
    }
  }
  if (debug() && index_ != 0 && f_.pos.line > 0) call(linkName(Internal::DebugLeave), {});
  switch (returnInRegister_ ? Type::Void : f_.result.kind) {
    case Type::Void: break;
    case Type::Float: ins("movss xmm0, dword ptr ", slot(returnSlot_)); break;
    case Type::Int: ins("mov eax, dword ptr ", slot(returnSlot_)); break;
    default: ins("mov rax, qword ptr ", slot(returnSlot_)); break;
  }
  if (!frameless_) ins("lea rsp, ", slot(-8 * int(savedGprs_.size())));
  else if (savedGprs_.size() % 2 == 0) ins("add rsp, 8");
  for (auto it = savedGprs_.rbegin(); it != savedGprs_.rend(); ++it) ins("pop ", r64(*it));
  if (!frameless_) ins("pop rbp");
  ins("ret");
  // Shared failure paths of the debug checks; none returns.
  if (!nullLabel_.empty()) {
    label(nullLabel_);
    ins("call ", linkName(Internal::NullObjEx));
  }
  if (!arrayBoundsLabel_.empty()) {
    label(arrayBoundsLabel_);
    ins("call ", linkName(Internal::ArrayBoundsEx));
  }
  if (!vectorBoundsLabel_.empty()) {
    label(vectorBoundsLabel_);
    ins("call ", linkName(Internal::VecBoundsEx));
  }
}

std::string FunctionGen::nullObjectLabel() {
  if (nullLabel_.empty()) nullLabel_ = m_.newLabel();
  return nullLabel_;
}

std::string FunctionGen::boundsLabel(bool vector) {
  std::string& l = vector ? vectorBoundsLabel_ : arrayBoundsLabel_;
  if (l.empty()) l = m_.newLabel();
  return l;
}

int FunctionGen::allocTemp() {
  ++temps_;
  maxTemps_ = std::max(maxTemps_, temps_);
  return frameEnd_ - 8 * temps_;
}

void FunctionGen::freeTemp() { --temps_; }

// The prologue depends on what the body needs (registers, frame, temporaries), so it is
// made after the body, on its own, and then put in front of it.
void FunctionGen::run() {
  allocateHomes();
  returnLabel_ = m_.newLabel();
  std::string& text = *out_;
  size_t bodyStart = text.size();
  statements(f_.body);
  epilogue();
  std::string head;
  out_ = &head;
  prologue();
  out_ = &text;
  text.insert(bodyStart, head);
}

// ---- statements ----

std::string FunctionGen::labelName(int32_t label) const {
  return ".Lf" + std::to_string(index_) + "_" + std::to_string(label);
}

void FunctionGen::statements(const std::vector<Stmt>& body) {
  for (const Stmt& s : body) statement(s);
}

void FunctionGen::debugHook(const Stmt& s) {
  if (s.pos.line <= 0) return;
  call(linkName(Internal::DebugStmt), {Arg("mov %, " + std::to_string(s.pos.file)),
                         Arg("mov %, " + std::to_string(s.pos.line))});
}

void FunctionGen::statement(const Stmt& s) {
  uint32_t outer = liveFloats_;
  liveFloats_ = floatLiveness_->across(s);
  pinnedBlocks_ = reservedBlocks_;
  statementCode(s);
  liveFloats_ = outer;
}

void FunctionGen::statementCode(const Stmt& s) {
  if (m_.options.lineComments && s.pos.line > 0 && s.op != StmtOp::Label)
    append(*out_, "# ", s.pos.file, ':', s.pos.line, '\n');
  if (debug() && s.op != StmtOp::Label) debugHook(s);
  switch (s.op) {
    case StmtOp::Eval:
      gen(*s.a, 0, 0);
      if (s.a->type.kind == Type::String) call(linkName(Internal::StrRelease), {Arg("mov %, rax")});
      break;
    case StmtOp::Assign: assign(*s.a, *s.b); break;
    case StmtOp::If: {
      std::string elseLabel = m_.newLabel(), end = m_.newLabel();
      condJump(*s.a, false, elseLabel, 0, 0);
      statements(s.body);
      if (!s.elseBody.empty()) ins("jmp ", end);
      label(elseLabel);
      statements(s.elseBody);
      if (!s.elseBody.empty()) label(end);
      break;
    }
    case StmtOp::While: {
      std::string top = m_.newLabel(), check = m_.newLabel(), exit = m_.newLabel();
      size_t hoisted = hoistArrays(s);
      ins("jmp ", check);
      label(top);
      exitLabels_.push_back(exit);
      statements(s.body);
      exitLabels_.pop_back();
      label(check);
      condJump(*s.a, true, top, 0, 0);
      label(exit);
      dropArrays(hoisted);
      break;
    }
    case StmtOp::Repeat: {
      std::string top = m_.newLabel(), exit = m_.newLabel();
      size_t hoisted = hoistArrays(s);
      label(top);
      exitLabels_.push_back(exit);
      statements(s.body);
      exitLabels_.pop_back();
      if (s.a) condJump(*s.a, false, top, 0, 0);
      else ins("jmp ", top);
      label(exit);
      dropArrays(hoisted);
      break;
    }
    case StmtOp::For: forLoop(s); break;
    case StmtOp::ForEach: forEachLoop(s); break;
    case StmtOp::Exit: ins("jmp ", exitLabels_.back()); break;
    case StmtOp::Goto: ins("jmp ", labelName(s.label)); break;
    case StmtOp::Gosub:
      // The extra 8 bytes keep rsp 16-byte aligned inside the subroutine.
      ins("sub rsp, 8");
      ins("call ", labelName(s.label));
      forgetBlocks();  // the subroutine may call out
      ins("add rsp, 8");
      break;
    case StmtOp::Return:
      if (index_ == 0) {
        // Return from a Gosub; with none pending it ends the main program.
        ins("cmp rsp, qword ptr ", slot(gosubBaseSlot_));
        ins("je ", returnLabel_);
        ins("ret");
        break;
      }
      gen(*s.a, 0, 0);
      if (returnInRegister_) {
        ins("jmp ", returnLabel_);
        break;
      }
      if (isFloat(f_.result)) ins("movss dword ptr ", slot(returnSlot_), ", xmm0");
      else if (isPointer(f_.result)) ins("mov qword ptr ", slot(returnSlot_), ", rax");
      else ins("mov dword ptr ", slot(returnSlot_), ", eax");
      ins("jmp ", returnLabel_);
      break;
    case StmtOp::Label: label(labelName(s.label)); break;
    case StmtOp::End: call("_fend", {}); break;
    case StmtOp::Read: {
      const Type& t = s.a->type;
      call(linkName(t.kind == Type::Float ? Internal::ReadFloat : t.kind == Type::String ? Internal::ReadStr : Internal::ReadInt), {});
      int tmp = allocTemp();
      if (isFloat(t)) ins("movss dword ptr ", slot(tmp), ", xmm0");
      else ins("mov qword ptr ", slot(tmp), ", rax");
      assignFromSlot(*s.a, tmp);
      freeTemp();
      break;
    }
    case StmtOp::Restore:
      call(linkName(Internal::Restore), {Arg("lea %, [rip+__DATA+" + std::to_string(records::kDataRecordSize * s.index) + "]")});
      break;
    case StmtOp::Dim: {
      // The bounds are computed before the old storage goes (they may read the array).
      const std::string& rec = p_.arrays[s.index].linkName;
      std::vector<int> bounds;
      for (const auto& b : s.args) {
        gen(*b, 0, 0);
        bounds.push_back(allocTemp());
        ins("mov dword ptr ", slot(bounds.back()), ", eax");
      }
      call(linkName(Internal::UndimArray), {Arg("lea %, [rip+" + rec + "]")});
      for (size_t k = 0; k < bounds.size(); ++k) {
        ins("mov eax, dword ptr ", slot(bounds[k]));
        ins("mov dword ptr [rip+", rec, "+", records::kArraySizes + records::kArraySizeBytes * k, "], eax");
      }
      for (size_t k = 0; k < bounds.size(); ++k) freeTemp();
      call(linkName(Internal::DimArray), {Arg("lea %, [rip+" + rec + "]")});
      break;
    }
    case StmtOp::Delete: call(linkName(Internal::ObjDelete), {Arg(s.a)}); break;
    case StmtOp::DeleteEach:
      call(linkName(Internal::ObjDeleteEach), {Arg("lea %, [rip+" + p_.types[s.index].linkName + "]")});
      break;
    case StmtOp::Insert:
      call(linkName(s.before ? Internal::ObjInsBefore : Internal::ObjInsAfter), {Arg(s.a), Arg(s.b)});
      break;
  }
}

namespace {

bool isVar(const Expr& e, const Expr& var) {
  return e.op == Op::Var && e.var.scope == var.var.scope && e.var.index == var.var.index;
}

// An operation done with one instruction on a register: `reg op= operand`.
bool isRegisterOp(const Expr& value, const Expr& place) {
  static constexpr Op kIntOps[] = {Op::Add, Op::Sub, Op::Mul, Op::And, Op::Or, Op::Xor};
  static constexpr Op kFloatOps[] = {Op::Add, Op::Sub, Op::Mul, Op::Div};
  if (value.args.size() != 2 || !(value.type == place.type)) return false;
  if (value.type.kind == Type::Int) return std::find(std::begin(kIntOps), std::end(kIntOps), value.op) != std::end(kIntOps);
  return std::find(std::begin(kFloatOps), std::end(kFloatOps), value.op) != std::end(kFloatOps);
}

bool updatesInPlace(const Expr& value, const Expr& place) {
  return isRegisterOp(value, place) && isVar(*value.args[0], place);
}

const char* arithmeticMnemonic(Op op, bool f) {
  switch (op) {
    case Op::Add: return f ? "addss" : "add";
    case Op::Sub: return f ? "subss" : "sub";
    case Op::Mul: return f ? "mulss" : "imul";
    case Op::Div: return "divss";
    case Op::And: return "and";
    case Op::Or: return "or";
    default: return "xor";
  }
}

}  // namespace

// Release builds: `s = s + ...` on a local string s, read nowhere else in the value.
bool FunctionGen::appendsToItself(const Expr& place, const Expr& value) const {
  if (debug() || place.op != Op::Var || place.var.scope != ir::Scope::Local || !place.type.isScalar() ||
      value.op != Op::Concat)
    return false;
  const Expr* first = &value;
  while (first->op == Op::Concat) first = &*first->args[0];
  if (!isVar(*first, place)) return false;
  int reads = 0;
  ir::forEachNode(value, [&](const Expr& e) { reads += isVar(e, place); });
  return reads == 1;
}

void FunctionGen::assign(const Expr& place, const Expr& value) {
  const Type& t = place.type;
  if (t.kind == Type::Object && place.op == Op::Var) {
    gen(value, 0, 0);
    storeObject(varMemory(place.var));
    return;
  }
  if (t.kind == Type::String && appendsToItself(place, value)) {
    // s = s + a ...: the first join extends s's own text instead of a copy of it, and its
    // result is s's new text (the old one is the join's now). Only a local qualifies and
    // only when nothing else in the value reads it: no one else can see it meanwhile.
    std::string at = varMemory(place.var);
    concat(value, 0, 0, &at);
    ins("mov qword ptr ", at, ", rax");
    return;
  }
  if (t.kind == Type::String || t.kind == Type::Object) {
    call(linkName(t.kind == Type::String ? Internal::StrStore : Internal::ObjStore), {Arg(&place, true), Arg(&value)});
    return;
  }
  bool f = isFloat(t);
  if (const Home* h = registerHome(place)) {
    std::string reg = f ? xmm(h->reg) : r32(h->reg);
    // x = x op b: b, then the operation straight on x's register (b cannot change x, a
    // local that no call reaches).
    if (updatesInPlace(value, place)) {
      const Expr& b = *value.args[1];
      if (!isSimple(b)) gen(b, 0, 0);
      ins(arithmeticMnemonic(value.op, f), " ", reg, ", ", isSimple(b) ? operand(b) : (f ? "xmm0" : "eax"));
      return;
    }
    if (isSimple(value)) {
      bool zero = value.op == Op::ConstInt ? value.intValue == 0
                  : value.op == Op::ConstFloat && std::bit_cast<uint32_t>(value.floatValue) == 0;
      if (zero) ins((f ? "xorps " : "xor "), reg, ", ", reg);
      else ins((f ? (registerHome(value) ? "movaps " : "movss ") : "mov "), reg, ", ", operand(value));
      return;
    }
    if (isRegisterOp(value, place) && isSimple(*value.args[0]) && isSimple(*value.args[1]) &&
        !isVar(*value.args[1], place))
      return operateInto(reg, value);
    gen(value, 0, 0);
    if (f) ins("movaps ", reg, ", xmm0");
    else ins("mov ", reg, ", eax");
    return;
  }
  std::string store = f ? "movss dword ptr " : "mov dword ptr ";
  if (hasCall(value) && !isSimple(value)) {
    gen(value, 0, 0);
    int tmp = allocTemp();
    ins(store, slot(tmp), (f ? ", xmm0" : ", eax"));
    assignFromSlot(place, tmp);
    freeTemp();
    return;
  }
  // A constant or a register local is stored without another instruction in between.
  std::string at = address(place, 0, 0, value.op == Op::ConstInt || registerHome(value));
  if (value.op == Op::ConstInt) {
    ins(store, at, ", ", value.intValue);
  } else if (const Home* h = registerHome(value)) {
    ins(store, at, ", ", (f ? xmm(h->reg) : r32(h->reg)));
  } else if (isSimple(value)) {
    ins((f ? "movss xmm15, " : "mov ecx, "), operand(value));
    ins(store, at, (f ? ", xmm15" : ", ecx"));
  } else {
    gen(value, 1, 1);
    ins(store, at, ", ", resultReg(t, 1, 1));
  }
}

// reg = a op b, both operands simple, straight into the register instead of through the
// pool.
void FunctionGen::operateInto(const std::string& reg, const Expr& value) {
  const Expr& a = *value.args[0];
  const Expr& b = *value.args[1];
  bool f = isFloat(value.type);
  const Home* ha = registerHome(a);
  if (std::string sum = sumAddress(value); !sum.empty()) {
    ins("lea ", reg, ", ", sum);
    return;
  }
  if (!f && value.op == Op::Mul && b.op == Op::ConstInt && a.op != Op::ConstInt) {
    ins("imul ", reg, ", ", operand(a), ", ", b.intValue);
    return;
  }
  if (f) ins((ha ? "movaps " : "movss "), reg, ", ", operand(a));
  else ins("mov ", reg, ", ", operand(a));
  ins(arithmeticMnemonic(value.op, f), " ", reg, ", ", operand(b));
}

void FunctionGen::assignFromSlot(const Expr& place, int tmp) {
  const Type& t = place.type;
  if (t.kind == Type::Object && place.op == Op::Var) {
    ins("mov rax, qword ptr ", slot(tmp));
    storeObject(varMemory(place.var));
    return;
  }
  if (t.kind == Type::String || t.kind == Type::Object) {
    call(linkName(t.kind == Type::String ? Internal::StrStore : Internal::ObjStore),
         {Arg(&place, true), Arg("mov %, qword ptr " + slot(tmp))});
    return;
  }
  bool f = isFloat(t);
  if (const Home* h = registerHome(place)) {
    if (f) ins("movss ", xmm(h->reg), ", dword ptr ", slot(tmp));
    else ins("mov ", r32(h->reg), ", dword ptr ", slot(tmp));
    return;
  }
  std::string at = address(place, 0, 0);
  ins(f ? "movss xmm15, dword ptr " : "mov ecx, dword ptr ", slot(tmp));
  ins((f ? "movss dword ptr " : "mov dword ptr "), at, (f ? ", xmm15" : ", ecx"));
}

// An object variable holds a counted reference, as the runtime's ObjStore keeps it: the new
// object's count goes up, then the old one's down. Only when the old count would reach
// zero (the object then returns to its type's free list) or is not positive (a free
// object) does the runtime's ObjRelease run; otherwise the store is a few instructions.
void FunctionGen::storeObject(const std::string& at) {
  forgetBlocks();  // rdi holds the old object: it is one of the field block registers
  std::string held = m_.newLabel(), drop = m_.newLabel(), done = m_.newLabel();
  ins("test rax, rax");
  ins("jz ", held);
  ins("inc dword ptr [rax+", records::kRefCount, "]");
  innerLabel(held);
  ins("mov rdi, qword ptr ", at);
  ins("mov qword ptr ", at, ", rax");
  ins("test rdi, rdi");
  ins("jz ", done);
  ins("cmp dword ptr [rdi+", records::kRefCount, "], 1");
  ins("jg ", drop);
  call(linkName(Internal::ObjRelease), {Arg("mov %, rdi")});
  ins("jmp ", done);
  innerLabel(drop);
  ins("dec dword ptr [rdi+", records::kRefCount, "]");
  innerLabel(done);
}

// For v = from To limit Step s: the limit is computed once into its hidden local; the
// test sits at the bottom so that each turn costs one compare and one jump.
void FunctionGen::forLoop(const Stmt& s) {
  const Expr& v = *s.a;
  Expr limit;
  limit.op = Op::Var;
  limit.type = v.type;
  limit.var = {ir::Scope::Local, s.limit};
  assign(v, *s.b);
  assign(limit, *s.c);
  bool f = isFloat(v.type);
  bool up = f ? s.d->floatValue > 0 : s.d->intValue > 0;
  std::string top = m_.newLabel(), check = m_.newLabel(), exit = m_.newLabel();
  size_t hoisted = hoistArrays(s);
  ins("jmp ", check);
  label(top);
  exitLabels_.push_back(exit);
  statements(s.body);
  exitLabels_.pop_back();

  const Home* vh = registerHome(v);
  std::string var = vh ? (f ? xmm(vh->reg) : r32(vh->reg)) : "dword ptr " + address(v, 0, 0);
  if (f) {
    std::string reg = vh ? var : "xmm0";
    if (!vh) ins("movss xmm0, ", var);
    ins("addss ", reg, ", ", operand(*s.d));
    if (!vh) ins("movss ", var, ", xmm0");
    label(check);
    if (!vh) ins("movss xmm0, ", var);
    ins("movss xmm15, ", operand(limit));
    // Up: limit >= v; down: v >= limit. An unordered compare (NaN) ends the loop.
    if (up) ins("ucomiss xmm15, ", reg);
    else ins("ucomiss ", reg, ", xmm15");
    ins("jae ", top);
  } else {
    ins("add ", var, ", ", s.d->intValue);
    label(check);
    std::string reg = var;
    if (!vh) {
      ins("mov eax, ", var);
      reg = "eax";
    }
    ins("cmp ", reg, ", ", operand(limit));
    ins(up ? "jle " : "jge ", top);
  }
  label(exit);
  dropArrays(hoisted);
}

// ---- array bases kept in registers through loops ----

// Whether code of the statements calls nothing, so that no array can change its storage
// and the registers of kBlockRegs keep what they hold. Labels in it must be reached only
// from within, and its Gotos stay within (`jumps` counts, for each label, the Gotos met
// inside less those of the whole function to the labels met inside: all zero then).
bool FunctionGen::callFree(const std::vector<Stmt>& body, std::vector<int>& jumps) {
  auto plain = [&](const Expr* e) { return !e || !hasCall(*e); };
  for (const Stmt& s : body) {
    switch (s.op) {
      case StmtOp::Assign:
        if (s.a->type.kind == Type::String || s.a->type.kind == Type::Object) return false;
        if (!plain(s.a) || !plain(s.b)) return false;
        break;
      case StmtOp::If: case StmtOp::While: case StmtOp::Repeat: case StmtOp::For:
        for (const Expr* e : {s.a, s.b, s.c, s.d})
          if (!plain(e)) return false;
        if (!callFree(s.body, jumps) || !callFree(s.elseBody, jumps)) return false;
        break;
      case StmtOp::Exit: break;
      case StmtOp::Return:  // leaves the loop and its registers
        if (!plain(s.a)) return false;
        break;
      case StmtOp::Goto: ++jumps[size_t(s.label)]; break;
      case StmtOp::Label: jumps[size_t(s.label)] -= jumpsTo_[size_t(s.label)]; break;
      default: return false;
    }
  }
  return true;
}

const char* FunctionGen::hoistedBase(int32_t array) const {
  for (const HoistedArray& h : hoisted_)
    if (h.array == array) return r64(h.reg);
  return nullptr;
}

// Before a loop that calls nothing: the arrays it indexes most, each base loaded once into
// a free register of kBlockRegs (two at most, so that field blocks keep two).
size_t FunctionGen::hoistArrays(const Stmt& loop) {
  if (debug() || std::popcount(reservedBlocks_) >= 2) return 0;
  // Uses of each array not yet held, weighted by loop depth.
  std::map<int32_t, int> uses;
  auto tally = [&](const Expr* root, int weight) {
    if (!root) return;
    ir::forEachNode(*root, [&](const Expr& e) {
      if (e.op == Op::ArrayElem && !hoistedBase(e.index)) uses[e.index] += weight;
    });
  };
  auto walk = [&](auto& self, const std::vector<Stmt>& body, int weight) -> void {
    for (const Stmt& s : body) {
      bool inner = s.op == StmtOp::While || s.op == StmtOp::Repeat || s.op == StmtOp::For;
      for (const Expr* e : {s.a, s.b, s.c, s.d}) tally(e, weight);
      self(self, s.body, inner ? std::min(weight * 8, 1 << 20) : weight);
      self(self, s.elseBody, weight);
    }
  };
  if (loop.op != StmtOp::For) tally(loop.a, 1);
  walk(walk, loop.body, 1);
  if (uses.empty()) return 0;
  std::vector<int> jumps(jumpsTo_.size(), 0);
  if (loop.op != StmtOp::For && loop.a && hasCall(*loop.a)) return 0;
  if (!callFree(loop.body, jumps)) return 0;
  for (int j : jumps)
    if (j != 0) return 0;  // a label inside is reached from outside
  size_t count = 0;
  std::vector<std::pair<int, int32_t>> order;
  for (auto [array, n] : uses) order.push_back({-n, array});
  std::sort(order.begin(), order.end());
  for (auto [n, array] : order) {
    if (std::popcount(reservedBlocks_) >= 2) break;
    int k = 0;
    while (reservedBlocks_ >> k & 1) ++k;
    reservedBlocks_ |= 1u << k;
    pinnedBlocks_ |= 1u << k;  // the loop's own test may come before any statement of it
    blocks_[k].valid = false;
    hoisted_.push_back({array, kBlockRegs[k]});
    ++count;
    ins("mov ", r64(kBlockRegs[k]), ", qword ptr [rip+", p_.arrays[array].linkName, "]");
  }
  return count;
}

void FunctionGen::dropArrays(size_t count) {
  for (; count > 0; --count) {
    int reg = hoisted_.back().reg;
    hoisted_.pop_back();
    for (size_t k = 0; k < std::size(kBlockRegs); ++k)
      if (kBlockRegs[k] == reg) reservedBlocks_ &= ~(1u << k);
  }
}

void FunctionGen::forEachLoop(const Stmt& s) {
  std::string var = "lea %, " + address(*s.a, 0, 0);
  std::string top = m_.newLabel(), exit = m_.newLabel();
  call(linkName(Internal::ObjEachFirst), {Arg(var), Arg("lea %, [rip+" + p_.types[s.index].linkName + "]")});
  ins("test eax, eax");
  ins("jz ", exit);
  label(top);
  exitLabels_.push_back(exit);
  statements(s.body);
  exitLabels_.pop_back();
  call(linkName(Internal::ObjEachNext), {Arg(var)});
  ins("test eax, eax");
  ins("jnz ", top);
  label(exit);
}

}  // namespace qbc::codegen
