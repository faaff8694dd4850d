// Constant folding. Integer arithmetic wraps at 32 bits (computed on unsigned values to
// stay defined); float arithmetic is done in single precision.
#include "fold.h"

#include <cmath>
#include <cstdlib>

namespace qbc {

using ir::Expr;
using ir::ExprPtr;
using ir::Op;
using ir::Type;

int32_t floatToInt(float value) {
  // The negated test also catches NaN, for which every comparison is false. The upper bound is
  // exclusive: 2147483520.0f, the largest float below 2^31, passes, while 2147483648.0f gives
  // INT32_MIN.
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return INT32_MIN;
  return static_cast<int32_t>(std::nearbyint(value));  // the default rounding mode: to nearest, ties to even
}

namespace {

// Integer value of a text: leading blanks, a sign, then decimal digits, wrapping at 32 bits.
int32_t textToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  // A sign with no digits after it, as in "-", leaves the value 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  // Unsigned arithmetic makes overflow wrap: "4294967297" gives 1. Digits stop at the first
  // non-digit, so "12abc" gives 12. "-2147483648" negates 2147483648u into INT32_MIN.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

// Float value of the longest decimal number at the start of a text (blanks, sign, digits,
// point, exponent); 0 when there is none. Only this form: no hexadecimal, "inf" or "nan".
float textToFloat(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  size_t start = i;
  // Advances the shared index over a run of digits and tells whether at least one was read.
  auto digits = [&] {
    size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    // A digit on either side of the point is enough: "5." and ".5" are numbers, while "." alone
    // gives 0.
    mantissa = digits() || mantissa;
  }
  if (!mantissa) return 0;
  size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // `end` moves past the exponent only when it has digits, so "1e" and "1e+" parse as "1".
    if (digits()) end = i;
  }
  // The validated text is parsed as a double and then narrowed to float.
  return static_cast<float>(std::strtod(text.substr(start, end - start).c_str(), nullptr));
}

// The folded expression becomes the constant in place; its operands are left to the arena.
ExprPtr constant(Expr& folded, Type type) {
  // Overwriting the node in place keeps every pointer to it valid. Only the position survives the
  // reset, so later messages still point at the original expression.
  SourcePos pos = folded.pos;
  folded = Expr{};
  folded.type = type;
  folded.pos = pos;
  return &folded;
}

ExprPtr intConstant(Expr& folded, int32_t value) {
  ExprPtr e = constant(folded, Type{Type::Int});
  e->op = Op::ConstInt;
  e->intValue = value;
  return e;
}

ExprPtr floatConstant(Expr& folded, float value) {
  ExprPtr e = constant(folded, Type{Type::Float});
  e->op = Op::ConstFloat;
  e->floatValue = value;
  return e;
}

ExprPtr stringConstant(Expr& folded, std::string text, std::vector<std::string>& strings) {
  ExprPtr e = constant(folded, Type{Type::String});
  e->op = Op::ConstString;
  // The index is taken before the push, so it names the new string: with 3 strings already stored,
  // the constant gets index 3.
  e->index = static_cast<int32_t>(strings.size());
  strings.push_back(std::move(text));
  return e;
}

ExprPtr foldConvert(ExprPtr e, std::vector<std::string>& strings) {
  const Expr& a = *e->args[0];
  switch (e->type.kind) {
    case Type::Int:
      // Rounds to nearest with ties to even, so 2.5 gives 2 and 3.5 gives 4.
      if (a.op == Op::ConstFloat) return intConstant(*e, floatToInt(a.floatValue));
      if (a.op == Op::ConstString) return intConstant(*e, textToInt(strings[a.index]));
      break;
    case Type::Float:
      // Large integers may round: 16777217 becomes 16777216.0.
      if (a.op == Op::ConstInt) return floatConstant(*e, static_cast<float>(a.intValue));
      if (a.op == Op::ConstString) return floatConstant(*e, textToFloat(strings[a.index]));
      break;
    case Type::String:
      // Float to text follows the runtime's formatting rule, which is left to the runtime.
      if (a.op == Op::ConstInt) return stringConstant(*e, std::to_string(a.intValue), strings);
      break;
    default:
      break;
  }
  // Any other pair of kinds is left to run time unchanged.
  return e;
}

// Turns a three-way result into 0 or 1; fold routes only the six comparison operations here, so
// the default branch is Ge.
int32_t compareResult(Op op, int cmp) {
  switch (op) {
    case Op::Eq: return cmp == 0;
    case Op::Ne: return cmp != 0;
    case Op::Lt: return cmp < 0;
    case Op::Gt: return cmp > 0;
    case Op::Le: return cmp <= 0;
    default: return cmp >= 0;
  }
}

ExprPtr foldCompare(ExprPtr e, const std::vector<std::string>& strings) {
  const Expr& a = *e->args[0];
  const Expr& b = *e->args[1];
  // The operands' type chooses the comparison; the expression's own type is the integer result.
  switch (e->operandType.kind) {
    case Type::Int: {
      // Comparing rather than subtracting avoids overflow, e.g. INT32_MIN against 1.
      int cmp = a.intValue < b.intValue ? -1 : a.intValue > b.intValue ? 1 : 0;
      return intConstant(*e, compareResult(e->op, cmp));
    }
    case Type::Float: {
      float x = a.floatValue, y = b.floatValue;
      int32_t r = 0;
      switch (e->op) {  // NaN compares unequal to everything, as on the processor
        case Op::Eq: r = x == y; break;
        case Op::Ne: r = x != y; break;
        case Op::Lt: r = x < y; break;
        case Op::Gt: r = x > y; break;
        case Op::Le: r = x <= y; break;
        default: r = x >= y; break;
      }
      return intConstant(*e, r);
    }
    case Type::String: {
      // Byte-wise unsigned comparison, shorter text first on a common prefix.
      int cmp = strings[a.index].compare(strings[b.index]);
      return intConstant(*e, compareResult(e->op, cmp < 0 ? -1 : cmp > 0 ? 1 : 0));
    }
    default:
      // Two null constants are equal, so Eq, Le and Ge give 1 and Ne, Lt and Gt give 0; any other
      // pair stays unfolded.
      if (a.op == Op::ConstNull && b.op == Op::ConstNull) return intConstant(*e, compareResult(e->op, 0));
      return e;
  }
}

ExprPtr foldInt(ExprPtr e, std::string* error) {
  // Operands are read as unsigned so that negation, addition, subtraction and multiplication wrap
  // with defined results; the signed copies serve division, Sar, Abs and Sgn. A unary operation
  // has no second operand, and y is then 0.
  uint32_t x = static_cast<uint32_t>(e->args[0]->intValue);
  uint32_t y = e->args.size() > 1 ? static_cast<uint32_t>(e->args[1]->intValue) : 0;
  int32_t sx = static_cast<int32_t>(x), sy = static_cast<int32_t>(y);
  uint32_t r = 0;
  switch (e->op) {
    case Op::Neg: r = 0u - x; break;
    case Op::Add: r = x + y; break;
    case Op::Sub: r = x - y; break;
    case Op::Mul: r = x * y; break;
    case Op::Div: case Op::Mod:
      if (sy == 0) {
        if (error) *error = "integer division by zero";
        // The expression stays unfolded and the message goes to the caller, which decides how to
        // report it.
        return e;
      }
      // For example, -2147483648 / -1 gives -2147483648, and the remainder is 0.
      if (sx == INT32_MIN && sy == -1) r = e->op == Op::Div ? x : 0;  // wraps instead of trapping
      else r = static_cast<uint32_t>(e->op == Op::Div ? sx / sy : sx % sy);
      break;
    // The count is taken modulo 32, so a shift by 33 shifts by 1.
    case Op::Shl: r = x << (y & 31); break;
    case Op::Shr: r = x >> (y & 31); break;
    case Op::Sar: r = static_cast<uint32_t>(sx >> (y & 31)); break;  // arithmetic shift in C++20
    case Op::And: r = x & y; break;
    case Op::Or: r = x | y; break;
    case Op::Xor: r = x ^ y; break;
    case Op::LogicalNot: r = x == 0; break;
    // The absolute value of INT32_MIN wraps back to INT32_MIN.
    case Op::Abs: r = sx < 0 ? 0u - x : x; break;
    case Op::Sgn: r = static_cast<uint32_t>(sx > 0 ? 1 : sx < 0 ? -1 : 0); break;
    // Any other operation stays unfolded.
    default: return e;
  }
  return intConstant(*e, static_cast<int32_t>(r));
}

ExprPtr foldFloat(ExprPtr e) {
  float x = e->args[0]->floatValue;
  float y = e->args.size() > 1 ? e->args[1]->floatValue : 0.0f;
  float r = 0;
  switch (e->op) {
    case Op::Neg: r = -x; break;
    case Op::Add: r = x + y; break;
    case Op::Sub: r = x - y; break;
    case Op::Mul: r = x * y; break;
    // Division by zero follows IEEE rules: 1/0 gives infinity and 0/0 gives NaN.
    case Op::Div: r = x / y; break;
    case Op::Mod: r = std::fmod(x, y); break;
    case Op::Pow: r = std::pow(x, y); break;
    case Op::Abs: r = std::fabs(x); break;
    // NaN fails both tests and gives -1.
    case Op::Sgn: r = x > 0 ? 1.0f : x == 0 ? 0.0f : -1.0f; break;
    default: return e;
  }
  return floatConstant(*e, r);
}

}  // namespace

ExprPtr fold(ExprPtr e, std::vector<std::string>& strings, std::string* error) {
  // With no operands there is nothing to compute, whatever the node is.
  if (e->args.empty()) return e;
  for (const ExprPtr& arg : e->args)
    if (!arg->isConstant()) return e;
  switch (e->op) {
    case Op::Convert: return foldConvert(std::move(e), strings);
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge: return foldCompare(std::move(e), strings);
    case Op::Concat: {
      // Both operands are read as string constants, and the joined text is added as a new entry
      // instead of reusing either one.
      std::string joined = strings[e->args[0]->index] + strings[e->args[1]->index];
      return stringConstant(*e, std::move(joined), strings);
    }
    default: break;
  }
  // The result type chooses the arithmetic, and every operand must be a constant of that same
  // kind; for example, an Int operation with a float constant operand stays unfolded.
  if (e->type.kind == Type::Int) {
    for (const ExprPtr& arg : e->args)
      if (arg->op != Op::ConstInt) return e;
    return foldInt(std::move(e), error);
  }
  if (e->type.kind == Type::Float) {
    for (const ExprPtr& arg : e->args)
      if (arg->op != Op::ConstFloat) return e;
    return foldFloat(std::move(e));
  }
  return e;
}

}  // namespace qbc
