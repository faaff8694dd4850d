// Text form of the IR for tests and listings: declarations first, then one block per
// function with its locals and an indented statement list. Expressions are s-expressions.
#include <cstdio>

#include "ir.h"

namespace qbc::ir {
namespace {

// Renders a Program as indented text. run() writes the declarations (types, globals, arrays, data,
// commands, libraries), then each function through function(), which walks statements with
// statement() and expressions with expr(); all output collects in out_. fn_ points at the function
// being written so that locals and labels get their names, and outside a function they print as
// "?". kOpNames holds each Op's printed name, indexed by the Op's numeric value, so its entries
// must keep the enum's order.
const char* const kOpNames[] = {
    "int", "float", "string", "null", "var", "array", "elem", "field", "conv",
    "neg", "add", "sub", "mul", "div", "mod", "pow", "shl", "shr", "sar", "and", "or", "xor", "not", "concat",
    "eq", "ne", "lt", "gt", "le", "ge", "call", "command", "lib", "function", "abs", "sgn",
    "new", "first", "last", "after", "before", "handle", "object",
};
// Checks only the count: adding or removing an Op without touching the table fails to compile, but
// two swapped entries would still pass and print wrong names.
static_assert(sizeof(kOpNames) / sizeof(kOpNames[0]) == static_cast<size_t>(Op::FromHandle) + 1);

class Dumper {
 public:
  explicit Dumper(const Program& p) : p_(p) {}

  std::string run() {
    for (const CustomType& t : p_.types) {
      out_ += "type " + t.name + ":";
      for (size_t i = 0; i < t.fields.size(); ++i) out_ += (i ? ", " : " ") + t.fields[i].name + " " + type(t.fields[i].type);
      out_ += "\n";
    }
    for (const Global& g : p_.globals) out_ += "global " + g.var.name + " " + type(g.var.type) + "\n";
    for (const Array& a : p_.arrays) out_ += "array " + a.name + " " + type(a.element) + " " + std::to_string(a.dimensions) + "\n";
    if (!p_.data.empty()) {
      out_ += "data:";
      for (const Datum& d : p_.data) {
        out_ += ' ';
        if (d.tag == Datum::Int) out_ += std::to_string(d.intValue);
        else if (d.tag == Datum::Float) out_ += number(d.floatValue);
        else out_ += quoted(d.stringIndex);
      }
      out_ += "\n";
    }
    for (const Command& c : p_.commands) out_ += "command " + c.signature + " " + c.linkName + "\n";
    for (const Library& l : p_.libraries) {
      out_ += "library " + l.fileName + ":";
      for (int32_t f : l.functions) out_ += " " + p_.libraryFunctions[f].signature;
      out_ += "\n";
    }
    for (const Function& f : p_.functions) function(f);
    // Moving hands the buffer over without a copy and leaves out_ moved-from, so run() is called
    // once per Dumper, as dump() does with a fresh one each time.
    return std::move(out_);
  }

 private:
  std::string type(Type t) const {
    std::string s;
    switch (t.kind) {
      case Type::Void: s = "void"; break;
      case Type::Int: s = "int"; break;
      case Type::Float: s = "float"; break;
      case Type::String: s = "string"; break;
      case Type::Null: s = "null"; break;
      // An object type whose typeIndex is unknown (negative) prints as "?" instead of indexing
      // types.
      case Type::Object: s = t.typeIndex >= 0 ? p_.types[t.typeIndex].name : "?"; break;
    }
    // A vector appends its size, so a four-element Int vector prints as "int[4]".
    if (t.vectorSize > 0) s += "[" + std::to_string(t.vectorSize) + "]";
    return s;
  }

  static std::string number(float v) {
    char buf[32];
    // The trailing '#' sets a float constant apart from an int of the same value: 3.0 prints as
    // "3#" while the int 3 prints as "3".
    std::snprintf(buf, sizeof buf, "%g#", static_cast<double>(v));
    return buf;
  }

  std::string quoted(int32_t index) const {
    // An index out of range prints as a quoted "?" instead of failing; the text itself goes
    // between quotes without escaping.
    return index >= 0 && static_cast<size_t>(index) < p_.strings.size() ? "\"" + p_.strings[index] + "\"" : "\"?\"";
  }

  std::string local(int32_t index) const {
    if (!fn_ || index < 0 || static_cast<size_t>(index) >= fn_->locals.size()) return "?";
    const std::string& name = fn_->locals[index].name;
    // Hidden temporaries have an empty name and print by index, e.g. the local at index 3 as "$3".
    return name.empty() ? "$" + std::to_string(index) : name;
  }

  // A constant or a variable as written, or "" for a node with operands.
  std::string leaf(const Expr& e) const {
    switch (e.op) {
      case Op::ConstInt: return std::to_string(e.intValue);
      case Op::ConstFloat: return number(e.floatValue);
      case Op::ConstString: return quoted(e.index);
      case Op::ConstNull: return "Null";
      // A global is prefixed with "::" so it cannot be confused with a local of the same name.
      case Op::Var: return e.var.scope == Scope::Global ? "::" + p_.globals[e.var.index].var.name : local(e.var.index);
      default: return "";
    }
  }

  // "(op" and what follows the operator's name, before the operands.
  std::string head(const Expr& e) const {
    std::string s = "(";
    s += kOpNames[static_cast<size_t>(e.op)];
    // Arithmetic, conversions, Abs and Sgn show their result type, e.g. "(add.int"; comparisons
    // show the operand type instead, since their result is always Int. Pow, the integer-only
    // operators and Concat get no suffix.
    switch (e.op) {
      case Op::Convert: case Op::Neg: case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: case Op::Mod:
      case Op::Abs: case Op::Sgn:
        s += "." + type(e.type);
        break;
      case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge:
        s += "." + type(e.operandType);
        break;
      case Op::ArrayElem: s += " " + p_.arrays[e.index].name; break;
      // The field name is found through the type of the object operand; with no operand or an
      // unknown object type it prints "?".
      case Op::Field: s += " " + (e.args.empty() || e.args[0]->type.typeIndex < 0 ? std::string("?") : p_.types[e.args[0]->type.typeIndex].fields[e.index].name); break;
      case Op::CallFunction: s += " " + p_.functions[e.index].name; break;
      case Op::CallCommand: s += " " + p_.commands[e.index].linkName; break;
      case Op::CallLibrary: s += " " + p_.libraryFunctions[e.index].exportName; break;
      case Op::FunctionAddress: s += " " + p_.functions[e.index].name; break;
      case Op::New: case Op::First: case Op::Last: case Op::FromHandle: s += " " + p_.types[e.index].name; break;
      default: break;
    }
    return s;
  }

  // Walked with an explicit stack: operator chains nest as deep as they are long.
  std::string expr(const Expr& root) const {
    std::string s;
    // Each entry is a node and how many of its operands have been written. Tracing (add.int a 1):
    // the root writes its head and pushes a, which prints as a leaf and pops; the root then pushes
    // 1 the same way, and with both written it closes with ')'.
    std::vector<std::pair<const Expr*, size_t>> pending{{&root, 0}};  // node, operands written
    while (!pending.empty()) {
      // These names refer into pending, which push_back may reallocate, so every push below is
      // followed at once by continue, before they are used again.
      auto& [e, written] = pending.back();
      // Only on a node's first visit: a leaf is written whole and popped, any other node opens
      // with its head.
      if (written == 0) {
        std::string text = leaf(*e);
        if (!text.empty()) {
          s += text;
          pending.pop_back();
          continue;
        }
        s += head(*e);
      }
      if (written < e->args.size()) {
        // The count is advanced before the push, so when the operand is done this node resumes
        // with its next operand.
        const Expr* operand = &*e->args[written++];
        s += ' ';
        pending.push_back({operand, 0});
        continue;
      }
      s += ')';
      pending.pop_back();
    }
    return s;
  }

  void line(int depth, const std::string& text) {
    out_.append(static_cast<size_t>(depth) * 2, ' ');
    out_ += text + "\n";
  }

  std::string label(int32_t index) const {
    return fn_ && index >= 0 && static_cast<size_t>(index) < fn_->labels.size() ? fn_->labels[index] : "?";
  }

  void block(const std::vector<Stmt>& body, int depth) {
    for (const Stmt& s : body) statement(s, depth);
  }

  static std::string opt(const ExprPtr& e, const Dumper& d) { return e ? d.expr(*e) : "-"; }

  void statement(const Stmt& s, int depth) {
    switch (s.op) {
      case StmtOp::Eval: line(depth, "eval " + opt(s.a, *this)); break;
      case StmtOp::Assign: line(depth, "assign " + opt(s.a, *this) + " " + opt(s.b, *this)); break;
      case StmtOp::If:
        line(depth, "if " + opt(s.a, *this));
        block(s.body, depth + 1);
        // An empty else body writes no "else" line, so an If with an empty else and one with none
        // dump alike.
        if (!s.elseBody.empty()) {
          line(depth, "else");
          block(s.elseBody, depth + 1);
        }
        line(depth, "endif");
        break;
      case StmtOp::While:
        line(depth, "while " + opt(s.a, *this));
        block(s.body, depth + 1);
        line(depth, "wend");
        break;
      case StmtOp::Repeat:
        line(depth, "repeat");
        block(s.body, depth + 1);
        line(depth, s.a ? "until " + expr(*s.a) : "forever");
        break;
      case StmtOp::For:
        // The hidden limit local normally has no name, so it prints as "$n" through local().
        line(depth, "for " + opt(s.a, *this) + " " + opt(s.b, *this) + " to " + opt(s.c, *this) + " step " + opt(s.d, *this) +
                        " limit " + local(s.limit));
        block(s.body, depth + 1);
        line(depth, "next");
        break;
      case StmtOp::ForEach:
        line(depth, "foreach " + opt(s.a, *this) + " " + p_.types[s.index].name);
        block(s.body, depth + 1);
        line(depth, "next");
        break;
      case StmtOp::Exit: line(depth, "exit"); break;
      case StmtOp::Goto: line(depth, "goto " + label(s.label)); break;
      case StmtOp::Gosub: line(depth, "gosub " + label(s.label)); break;
      case StmtOp::Return: line(depth, s.a ? "return " + expr(*s.a) : "return"); break;
      case StmtOp::Label: line(depth, "label " + label(s.label)); break;
      case StmtOp::End: line(depth, "end"); break;
      case StmtOp::Read: line(depth, "read " + opt(s.a, *this)); break;
      case StmtOp::Restore: line(depth, "restore " + std::to_string(s.index)); break;
      case StmtOp::Dim: {
        std::string text = "dim " + p_.arrays[s.index].name;
        for (const ExprPtr& a : s.args) text += " " + expr(*a);
        line(depth, text);
        break;
      }
      case StmtOp::Delete: line(depth, "delete " + opt(s.a, *this)); break;
      case StmtOp::DeleteEach: line(depth, "delete each " + p_.types[s.index].name); break;
      case StmtOp::Insert: line(depth, "insert " + opt(s.a, *this) + (s.before ? " before " : " after ") + opt(s.b, *this)); break;
    }
  }

  void function(const Function& f) {
    // Set before anything is written so that local() and label() resolve against this function,
    // and cleared after so that they print "?" outside it.
    fn_ = &f;
    // The main program prints as "main" with no parameter list or result; any other function as
    // "function name(params) result".
    std::string head = f.name.empty() ? "main" : "function " + f.name + "(";
    if (!f.name.empty()) {
      for (int32_t i = 0; i < f.paramCount; ++i) head += (i ? ", " : "") + f.locals[i].name + " " + type(f.locals[i].type);
      head += ") " + type(f.result);
    }
    line(0, head);
    // The locals line lists only the locals after the parameters and is left out when there are
    // none.
    if (static_cast<size_t>(f.paramCount) < f.locals.size()) {
      std::string locals = "locals:";
      for (size_t i = static_cast<size_t>(f.paramCount); i < f.locals.size(); ++i)
        locals += " " + local(static_cast<int32_t>(i)) + ":" + type(f.locals[i].type);
      line(1, locals);
    }
    block(f.body, 1);
    fn_ = nullptr;
  }

  const Program& p_;
  const Function* fn_ = nullptr;
  std::string out_;
};

}  // namespace

std::string dump(const Program& program) { return Dumper(program).run(); }

}  // namespace qbc::ir
