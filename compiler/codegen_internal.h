// Private to the code generator: module-wide state (constants, labels, descriptors) and
// the generator of one function, split over codegen_function.cpp (frame and statements),
// codegen_expr.cpp (expressions, places, conditions) and codegen_call.cpp (calls).
//
// Registers:
// - integer and float scalar locals live in callee-saved rbx, r12-r15 and in xmm8-xmm14
//   (saved around calls, as no xmm register survives one), the rest in the frame;
// - expressions evaluate into a small pool per class (rax, r10, r11; xmm0-xmm7) indexed by
//   depth; a subexpression that calls out is evaluated first into a frame slot, so no pool
//   register is ever live across a call;
// - rcx and rdx serve division and shifts, xmm15 float comparisons and negation;
// - rsi, rdi, r8 and r9, which only calls use, hold field blocks of object variables
//   between calls, and (release builds) array bases through loops that call nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "abi/internal_symbols.h"
#include "codegen.h"
#include "codegen_liveness.h"

namespace qbc::codegen {

// The runtime's internal symbols, called by their link names.
using qd::abi::Internal;
using qd::abi::linkName;

using ir::Expr;
using ir::Op;
using ir::Stmt;
using ir::StmtOp;
using ir::Type;

enum Reg : int8_t { RAX, RCX, RDX, RBX, RSP, RBP, RSI, RDI, R8, R9, R10, R11, R12, R13, R14, R15 };

// Appends a piece of assembly text: a text or an integer in decimal. Instructions are
// built this way, straight into the output, as temporaries would cost an allocation each.
void appendInt(std::string& out, int64_t value);
template <typename T>
void appendPiece(std::string& out, const T& piece) {
  if constexpr (std::is_same_v<T, char>) out += piece;
  else if constexpr (std::is_integral_v<T>) appendInt(out, static_cast<int64_t>(piece));
  else if constexpr (std::is_array_v<T>) out.append(piece, std::extent_v<T> - 1);  // a string literal
  else out.append(std::string_view(piece));
}
template <typename... Pieces>
void append(std::string& out, const Pieces&... pieces) {
  (appendPiece(out, pieces), ...);
}

const char* r64(int reg);
const char* r32(int reg);
const char* r8(int reg);
std::string xmm(int n);

inline constexpr int kIntPool[] = {RAX, R10, R11};
inline constexpr int kIntPoolSize = 3;
inline constexpr int kFloatPoolSize = 8;  // xmm0-xmm7
inline constexpr int kFloatScratch = 15;  // xmm15

bool isFloat(const Type& t);
bool isPointer(const Type& t);  // strings, objects and Null: 64-bit values

// Commands compiled to instructions instead of calls.
enum class InlineMath : uint8_t { None, Sqrt, Floor, Ceil };

// Module-wide state shared by the functions.
struct ModuleState {
  ModuleState(const ir::Program& p, const CodegenOptions& o) : program(p), options(o) {}
  const ir::Program& program;
  const CodegenOptions& options;
  std::map<uint32_t, int> floatConstants;          // bit pattern -> label number
  std::map<std::pair<int, int>, int> vectorTypes;  // (element descriptor, count) -> label number
  std::vector<std::string> vectorTypeText;         // data lines of each vector descriptor
  int nextLabel = 0;

  std::string floatConstant(float value);       // "dword ptr [rip+.LFn]"
  std::string vectorType(const Type& element, int32_t count);  // ".LVn"
  std::string typeDescriptor(const Type& t);    // the descriptor symbol of a slot of type t
  std::string newLabel() { return ".L" + std::to_string(nextLabel++); }
};

// Where a local lives.
struct Home {
  enum Kind : uint8_t { Gpr, Xmm, Frame } kind = Frame;
  int reg = 0;     // Gpr: a Reg; Xmm: 8..14
  int offset = 0;  // Frame: displacement from rbp
};

// One argument of a call: an expression, the address of a place, or a fixed operand.
struct Arg {
  explicit Arg(const Expr* e, bool isAddress = false) : expr(e), address(isAddress) {}
  explicit Arg(std::string loadInstruction) : load(std::move(loadInstruction)) {}
  const Expr* expr = nullptr;
  bool address = false;  // expr is a place: pass its address
  bool cstr = false;     // a string for a user library: passed through Internal::StrToCStr
  std::string load;      // no expr: an instruction that loads the 64-bit register "%"
  bool isFloat = false;
};

class FunctionGen {
 public:
  // Appends the function's assembly to `out`.
  FunctionGen(ModuleState& module, int32_t index, std::string& out);
  void run();

  // ---- frame and statements (codegen_function.cpp) ----
 private:
  void allocateHomes();
  void countUses(const std::vector<Stmt>& body, int weight);
  void countExpr(const Expr& e, int weight);
  void prologue();
  void epilogue();
  void statements(const std::vector<Stmt>& body);
  void statement(const Stmt& s);  // with the float locals its calls must keep
  void statementCode(const Stmt& s);
  void assign(const Expr& place, const Expr& value);
  bool appendsToItself(const Expr& place, const Expr& value) const;
  void assignFromSlot(const Expr& place, int slot);
  void operateInto(const std::string& reg, const Expr& value);
  void storeObject(const std::string& at);  // the object in rax into the variable at "[...]"
  void forLoop(const Stmt& s);
  void forEachLoop(const Stmt& s);
  void debugHook(const Stmt& s);
  std::string labelName(int32_t label) const;

  // ---- expressions (codegen_expr.cpp) ----
 public:
  void gen(const Expr& e, int di, int df);  // result in kIntPool[di] or xmm[df]
  std::string resultReg(const Type& t, int di, int df) const;
  void condJump(const Expr& e, bool whenTrue, const std::string& label, int di, int df);
  // A memory operand "[...]". `atOnce`: the next instruction uses it, so it may lean on
  // rcx (an array element as [base+rcx*8]); otherwise it stands in one pool register.
  std::string address(const Expr& place, int di, int df, bool atOnce = false);
  bool isSimple(const Expr& e) const;      // usable as an operand without code
  bool isDeferrable(const Expr& e) const;  // a constant or a local: no call can change it
  std::string operand(const Expr& e);       // of a simple expression
  bool hasCall(const Expr& e);
  bool usesFixed(const Expr& e);           // needs rcx or rdx (division, variable shifts)
  std::string homeOperand(const Home& h, const Type& t) const;
  std::string varMemory(const ir::VarRef& v) const;  // "[...]" of a variable held in memory
  const Home* registerHome(const Expr& e) const;     // a local held in a register, or null
  std::string sumAddress(const Expr& e) const;       // "[r+r]" / "[r+c]" for lea, or ""

 private:
  void binary(const Expr& top, int di, int df);
  std::string rightOperand(const Type& left, const Expr& b, int di, int df, int* temps, bool fold);
  static bool takesMemoryOperand(const Expr& e);
  bool foldable(const Expr& b, int di);
  std::string memoryOperand(const Expr& b, int di, int df);  // "dword ptr [...]" for the next instruction
  void applyBinary(const Expr& e, const std::string& rhs, int di, int df);
  // `into`: the text of a local string variable that the chain starts with, passed as it
  // is (not a copy) for the first join to extend (see assign()).
  void concat(const Expr& top, int di, int df, const std::string* into = nullptr);
  void intSign(Op op, int di);
  void floatSign(Op op, int df);
  InlineMath inlineMath(const Expr& e) const;  // of a CallCommand
  void roundToWhole(bool up, int df);          // Floor / Ceil of xmm[df] in place
  void integerDivide(const Expr& e, const std::string& rhs, int di);
  void constantDivide(bool mod, int32_t d, int di);  // of kIntPool[di] in place
  void shift(const Expr& e, const std::string& rhs, int di);
  std::string compare(const Expr& e, int di, int df);  // flags set; returns a condition key
  // a in its register, b as operand (`fold`: from memory, when the user is one instruction)
  std::string pair(const Expr& a, const Expr& b, int di, int df, int* temp, bool fold = false);
  void jump(const std::string& cc, bool whenTrue, const std::string& label);
  bool isBoolean(const Expr& e);
  void convert(const Expr& e, int di, int df);
  void moveResult(const Type& t, int di, int df);    // from rax / xmm0
  std::string fieldAddress(const Expr& e, int di, int df);
  std::string vectorAddress(const Expr& e, int di, int df);
  std::string arrayAddress(const Expr& e, int di, int df, bool atOnce);
  uint8_t flags(const Expr& e);

  // ---- calls (codegen_call.cpp) ----
 public:
  // Calls `target` (a link name; `indirect`: through the 8-byte slot of that name) with
  // the arguments in order. The result is left in rax / eax / xmm0.
  void call(std::string_view target, std::initializer_list<Arg> args, bool indirect = false) {
    call(target, args.begin(), args.size(), indirect);
  }
  void call(std::string_view target, const std::vector<Arg>& args, bool indirect = false) {
    call(target, args.data(), args.size(), indirect);
  }
  void call(std::string_view target, const Arg* args, size_t count, bool indirect);
  void callExpr(const Expr& e);  // a call expression (function, command, library, intrinsic)

  // ---- output and frame slots ----
  // One instruction line from its pieces (texts and integers), appended in place.
  template <typename... Pieces>
  void ins(const Pieces&... pieces) {
    append(*out_, '\t', pieces..., '\n');
  }
  // Code may arrive at a label from elsewhere: no cached field block holds there.
  void label(const std::string& name) {
    forgetBlocks();
    append(*out_, name, ":\n");
  }
  // A label that only jumps within the code of one expression or store reach: what is
  // known at its jumps holds there.
  void innerLabel(const std::string& name) { append(*out_, name, ":\n"); }
  void forgetBlocks() {
    for (CachedBlock& b : blocks_) b.valid = false;
  }
  int allocTemp();
  void freeTemp();
  static std::string slot(int offset) {
    std::string text = offset < 0 ? "[rbp" : "[rbp+";
    append(text, offset, ']');
    return text;
  }
  ModuleState& module() { return m_; }
  bool debug() const { return m_.options.debug; }
  std::string nullObjectLabel();
  std::string boundsLabel(bool vector);

 private:
  ModuleState& m_;
  const ir::Program& p_;
  const ir::Function& f_;
  int32_t index_;
  std::string* out_;  // where instructions go: the module's text, or the prologue on its own
  std::vector<Home> homes_;
  std::vector<int> savedGprs_;    // callee-saved registers in push order
  std::vector<int> floatRegs_;    // xmm registers holding locals
  std::vector<int> floatSaves_;   // frame slot of each, parallel
  std::unique_ptr<FloatLiveness> floatLiveness_;
  uint32_t liveFloats_ = ~0u;     // bit k: floatRegs_[k] must survive the calls made now
  int frameEnd_ = 0;              // lowest fixed slot offset so far (negative)
  int temps_ = 0, maxTemps_ = 0;
  int returnSlot_ = 0, gosubBaseSlot_ = 0;
  bool returnInRegister_ = false;
  bool frameless_ = false;  // no rbp frame: decided once the body is made (epilogue())
  std::string returnLabel_;
  std::vector<std::string> exitLabels_;
  std::string nullLabel_, arrayBoundsLabel_, vectorBoundsLabel_;
  std::vector<int> useWeights_;
  // The field blocks of object variables already loaded, in the registers that only calls
  // use. Nothing but a call (Delete, an object store, any function) can change a
  // variable's object or free its block, so an entry lasts until the next call or label.
  struct CachedBlock {
    ir::VarRef var;
    bool valid = false;
  };
  static constexpr int kBlockRegs[] = {RSI, RDI, R8, R9};
  CachedBlock blocks_[std::size(kBlockRegs)];
  int nextBlock_ = 0;
  uint32_t pinnedBlocks_ = 0;  // registers an address of the current statement names
  // Array bases held in registers of kBlockRegs while a loop that calls nothing runs:
  // only a call (Dim, or a function doing it) can give an array new storage.
  struct HoistedArray {
    int32_t array;
    int reg;
  };
  std::vector<HoistedArray> hoisted_;
  uint32_t reservedBlocks_ = 0;  // the kBlockRegs entries holding them
  std::vector<int> jumpsTo_;     // Gotos to each label in the whole function
  size_t hoistArrays(const Stmt& loop);  // how many it added
  void dropArrays(size_t count);
  bool callFree(const std::vector<Stmt>& body, std::vector<int>& jumps);
  const char* hoistedBase(int32_t array) const;  // the register holding the array's base, or null
  int inCall_ = 0;  // arguments being placed in those registers: no caching meanwhile
};

}  // namespace qbc::codegen
