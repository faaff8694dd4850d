// Checker, part two: expressions. Resolves names (variables, implicit locals, constants,
// arrays), types every operator, inserts conversions, folds constants and checks calls of
// functions, commands, library functions and the built-in functions.
#include <cstdlib>

#include "checker_internal.h"
#include "fold.h"
#include "lexer.h"
#include "names.h"

namespace qbc::checking {

namespace {

// Int and Float are the only numeric kinds. Strings are not numbers here, so arithmetic rejects
// them except where Add turns into concatenation.
bool isNumber(Type t) { return t.kind == Type::Int || t.kind == Type::Float; }
// Null is grouped with Object, so the Null literal passes every object-only check in conversions,
// comparisons and the Handle, After and Before operands.
bool isObjectLike(Type t) { return t.kind == Type::Object || t.kind == Type::Null; }

// Any other value type maps to Void. For a parameter this means the argument passes through
// unconverted, because convert() returns at once when the target is Void.
Type fromSignature(qd::ValueType t) {
  switch (t) {
    case qd::ValueType::Int: return Type{Type::Int};
    case qd::ValueType::Float: return Type{Type::Float};
    case qd::ValueType::String: return Type{Type::String};
    default: return Type{Type::Void};
  }
}

// The order must match kIntrinsicNames and the kSpelling table in intrinsic(), because call()
// passes its loop index as `which`. The names are lower case because they are compared with the
// lowerName key.
enum Intrinsic { kInt, kFloat, kStr, kAbs, kSgn };
const char* const kIntrinsicNames[] = {"int", "float", "str", "abs", "sgn"};

}  // namespace

// ---- small builders ----

ExprPtr Checker::node(Op op, Type type, SourcePos pos) {
  // Every builder in this file allocates through here, so all IR nodes come from the nodes()
  // arena.
  ExprPtr e = nodes().make<ir::Expr>();
  e->op = op;
  e->type = type;
  e->pos = pos;
  return e;
}

// Copies the value fields but not the children, with a new position. One resolved constant can
// therefore appear at many uses, and each use reports errors at its own place.
ExprPtr Checker::cloneConstant(const ir::Expr& c, SourcePos pos) {
  ExprPtr e = node(c.op, c.type, pos);
  e->intValue = c.intValue;
  e->floatValue = c.floatValue;
  e->index = c.index;
  // The text of a string constant is now shared: folding must not take it over.
  if (c.op == Op::ConstString) {
    // The flag vector grows only on demand. Any index beyond its end counts as not shared.
    if (sharedStrings_.size() <= size_t(c.index)) sharedStrings_.resize(size_t(c.index) + 1);
    sharedStrings_[size_t(c.index)] = true;
  }
  return e;
}

ExprPtr Checker::intConstant(int32_t value, SourcePos pos) {
  ExprPtr e = node(Op::ConstInt, Type{Type::Int}, pos);
  e->intValue = value;
  return e;
}

// Builds the neutral value of a type. This is used after errors, for missing arguments and as the
// right side of truth tests.
ExprPtr Checker::zeroOf(Type type, SourcePos pos) {
  switch (type.kind) {
    case Type::Float: return node(Op::ConstFloat, type, pos);
    case Type::String: {
      ExprPtr e = node(Op::ConstString, type, pos);
      // Each string zero gets a fresh empty entry of its own, so joined() may later extend it
      // without changing another constant.
      e->index = static_cast<int32_t>(program_.strings.size());
      program_.strings.emplace_back();
      return e;
    }
    // Keeps the kind and type index, so an unknown object stays unknown, but any vector size is
    // dropped and the result is scalar.
    case Type::Object: case Type::Null: return node(Op::ConstNull, Type{type.kind, type.typeIndex}, pos);
    default: return intConstant(0, pos);
  }
}

// The node takes the variable's declared type. ref.index must be valid for its scope: globals, or
// the locals of the function being checked.
ExprPtr Checker::var(ir::VarRef ref, SourcePos pos) {
  const ir::Variable& v = ref.scope == ir::Scope::Global ? program_.globals[ref.index].var : program_.functions[current_].locals[ref.index];
  ExprPtr e = node(Op::Var, v.type, pos);
  e->var = ref;
  return e;
}

// The variable goes both into the IR's locals and into the name map under its lowered name, so
// later uses in any letter case find it. An empty name gives an unnamed local that no lookup can
// reach.
int32_t Checker::newLocal(std::string_view name, Type type, SourcePos pos) {
  auto& locals = program_.functions[current_].locals;
  int32_t index = static_cast<int32_t>(locals.size());
  locals.push_back({std::string(name), type, pos});
  if (!name.empty()) functions_[current_].locals[lowerName(name)] = index;
  return index;
}

// Two string literals joined by Concat go to joined() instead of fold(). Otherwise fold() may
// return a problem text, which is reported at the position saved before `e` is moved.
ExprPtr Checker::folded(ExprPtr e) {
  if (e->op == Op::Concat && e->args[0]->op == Op::ConstString && e->args[1]->op == Op::ConstString) return joined(e);
  SourcePos pos = e->pos;
  std::string problem;
  e = fold(std::move(e), program_.strings, &problem);
  if (!problem.empty()) error(pos, problem);
  return e;
}

// Joins two string constants into the first one's text when no other constant shares it,
// and empties the second: a chain of literals keeps its result alone, and joining it costs
// time in proportion to its length instead of its square. An emptied text is no data.
ExprPtr Checker::joined(ExprPtr e) {
  // A string index counts as shared only if cloneConstant() marked it.
  auto shared = [&](int32_t i) { return size_t(i) < sharedStrings_.size() && sharedStrings_[size_t(i)]; };
  auto& strings = program_.strings;
  int32_t a = e->args[0]->index, b = e->args[1]->index;
  int32_t into = a;
  // If the left text is shared, it is copied to a new entry first. For example, with "ab" shared
  // at index 3 and "c" at 4, a new entry gets "abc" while index 3 still reads "ab" for its other
  // users.
  if (shared(a)) {
    into = static_cast<int32_t>(strings.size());
    strings.push_back(strings[a]);
  }
  strings[into] += strings[b];
  // The right text is released only when no other constant refers to it.
  if (!shared(b)) std::string().swap(strings[b]);
  SourcePos pos = e->pos;
  *e = ir::Expr{};
  e->op = Op::ConstString;
  e->type = Type{Type::String};
  e->pos = pos;
  e->index = into;
  return e;
}

// Lookup is case-insensitive. Callers treat the result -1 as an unknown type and build an unknown
// object from it.
int32_t Checker::findType(std::string_view name, SourcePos pos) {
  std::string key = lowerName(name);
  auto it = typeIndex_.find(key);
  if (it != typeIndex_.end()) return it->second;
  // One message per line for a type name (`p.Foo = New Foo` is one mistake).
  if (!name.empty() && unknownTypes_.insert({pos.file, pos.line, key}).second)
    error(pos, "unknown type '" + std::string(name) + "'");
  // The report set is keyed by file, line and lowered name. A second use on the same line stays
  // silent, another line reports again, and an empty name never reports.
  return -1;
}

// `fallback` is returned for an untagged name, for example Int for an undeclared variable. An
// object tag naming no known type gives kUnknownObject, which later checks accept quietly so one
// mistake is reported only once.
Type Checker::tagType(const ast::TypeTag& tag, Type fallback) {
  switch (tag.kind) {
    case ast::TypeTag::Int: return Type{Type::Int};
    case ast::TypeTag::Float: return Type{Type::Float};
    case ast::TypeTag::String: return Type{Type::String};
    case ast::TypeTag::Object: {
      int32_t t = findType(tag.typeName, tag.pos);
      return t < 0 ? kUnknownObject : Type{Type::Object, t};
    }
    default: return fallback;
  }
}

// Builds the wording for messages, such as "an integer", "a float" or "an object of type 'Foo'".
// Null and Void return without an article.
std::string Checker::typeName(Type type) const {
  std::string base;
  switch (type.kind) {
    case Type::Int: base = "integer"; break;
    case Type::Float: base = "float"; break;
    case Type::String: base = "string"; break;
    case Type::Object:
      base = isUnknownObject(type) ? "object of an unknown type" : "object of type '" + program_.types[type.typeIndex].name + "'";
      break;
    case Type::Null: return "Null";
    case Type::Void: return "no value";
  }
  // For example, a vector of 3 floats reads "a vector of 3 float elements".
  if (type.vectorSize > 0) return "a vector of " + std::to_string(type.vectorSize) + " " + base + " elements";
  return (base[0] == 'i' || base[0] == 'o' ? "an " : "a ") + base;
}

// Copying the vector size makes a tag on a vector name compare element kinds only. An unknown
// object on either side passes, because its error was already given.
bool Checker::checkTag(const ast::TypeTag& tag, Type actual, std::string_view name) {
  if (tag.kind == ast::TypeTag::None) return true;
  Type written = tagType(tag, actual);
  written.vectorSize = actual.vectorSize;
  if (written == actual || isUnknownObject(written) || isUnknownObject(actual)) return true;
  error(tag.pos, "'" + std::string(name) + "' is " + typeName(actual) + ", not " + typeName(written));
  return false;
}

// ---- conversions ----

ExprPtr Checker::convert(ExprPtr e, Type to, SourcePos pos) {
  // A null expression becomes the target's zero, so callers always get a node back.
  if (!e) return zeroOf(to, pos);
  Type from = e->type;
  if (to.kind == Type::Void || from == to) return e;
  // Unknown object types were reported when found, so they are replaced with a zero quietly.
  if (isUnknownObject(from) || isUnknownObject(to)) return zeroOf(to, pos);
  // The Null literal simply takes the object type; no conversion node is needed.
  if (from.kind == Type::Null && to.kind == Type::Object) {
    e->type = to;
    return e;
  }
  // This covers a value-less source, any object or Null going to a non-object, and any mismatch
  // into Object, including one object type into another. The hints name the functions that make
  // each intended change.
  if (from.kind == Type::Void || isObjectLike(from) || to.kind == Type::Object) {
    std::string hint;
    if (from.kind == Type::Object && to.kind == Type::Int) hint = "; Handle() gives an object's handle";
    if (from.kind == Type::Object && to.kind == Type::String) hint = "; Str() gives an object's text form";
    if (isNumber(from) && to.kind == Type::Object) hint = "; Object." + program_.types[to.typeIndex].name + "() turns a handle into an object";
    error(pos, "cannot use " + typeName(from) + " where " + typeName(to) + " is needed" + hint);
    return zeroOf(to, pos);
  }
  // Only conversions among Int, Float and String reach here. Folding lets a constant operand
  // become a constant of the target type.
  ExprPtr c = node(Op::Convert, to, e->pos);
  c->args.push_back(std::move(e), nodes());
  return folded(std::move(c));
}

ExprPtr Checker::condition(const ast::Expr& e) { return truth(value(e), e.pos); }

// Int is used as it is. Float is tested against a float zero, a string against the empty string,
// and an object against Null, each through compare(), which gives an Int.
ExprPtr Checker::truth(ExprPtr v, SourcePos pos) {
  switch (v->type.kind) {
    case Type::Int: return v;
    case Type::Float: return compare(Op::Ne, std::move(v), zeroOf(Type{Type::Float}, pos), pos);
    case Type::String: return compare(Op::Ne, std::move(v), zeroOf(Type{Type::String}, pos), pos);
    default: return compare(Op::Ne, std::move(v), zeroOf(Type{Type::Null}, pos), pos);
  }
}

// constScope_ -2 marks ordinary checking. Switching it makes name() accept only constants of the
// current function, or only global ones (-1) when the current function is 0. The old value is
// restored afterwards, so nested calls work.
ExprPtr Checker::constant(const ast::Expr& e, Type to) {
  int32_t saved = constScope_;
  if (constScope_ == -2) constScope_ = current_ == 0 ? -1 : current_;
  ExprPtr v = value(e);
  if (to.kind != Type::Void) v = convert(std::move(v), to, e.pos);
  constScope_ = saved;
  // The test comes after convert(), since convert() folds, so a conversion of a constant still
  // counts as constant.
  if (v->isConstant()) return v;
  error(e.pos, "a constant value is needed here");
  // With no target type, the replacement after the error is an integer zero.
  return zeroOf(to.kind == Type::Void ? Type{Type::Int} : to, e.pos);
}

// Constants are resolved lazily on first use. The Resolving state catches cycles: for `A = B + 1`
// and `B = A`, resolving A marks it, B's initializer reaches A again, and an error is given with 0
// used in its place.
ExprPtr Checker::constValue(ConstInfo& info, std::string_view name, SourcePos use) {
  if (info.state == ConstInfo::Resolving) {
    error(use, "constant '" + std::string(name) + "' is defined in terms of itself");
    return intConstant(0, use);
  }
  if (info.state == ConstInfo::Unresolved) {
    info.state = ConstInfo::Resolving;
    // The initializer is checked in the declaring function's scope rather than at the use site,
    // then the use site's scope is restored.
    int32_t savedScope = constScope_, savedCurrent = current_;
    constScope_ = info.function;
    current_ = info.function < 0 ? 0 : info.function;
    // An untagged constant passes the fallback Type{} on. An object tag is rejected and reset to
    // that fallback.
    Type type = tagType(info.decl->tag, Type{});
    if (type.kind == Type::Object) {
      error(info.decl->pos, "a constant cannot be an object");
      type = Type{};
    }
    info.value = constant(*info.decl->init, type);
    // A Null initializer is replaced by 0 after the error, so every later use gets an integer.
    if (info.value->op == Op::ConstNull) {
      error(info.decl->init->pos, "a constant cannot be Null");
      info.value = intConstant(0, info.decl->pos);
    }
    constScope_ = savedScope;
    current_ = savedCurrent;
    info.state = ConstInfo::Done;
  }
  // Each use gets its own copy at its own position, and a string constant's text becomes shared.
  return cloneConstant(*info.value, use);
}

// ---- expressions ----

ExprPtr Checker::value(const ast::Expr& e) {
  // A whole vector cannot be a value. After the error an integer zero stands in, so checking goes
  // on.
  ExprPtr v = expression(e);
  if (!v->type.isScalar()) {
    error(e.pos, "'" + std::string(e.text) + "' is a vector; give an element with [index]");
    return intConstant(0, e.pos);
  }
  return v;
}

// Returns nullptr on every error, and the caller then drops the assignment. Forms that can never
// be assigned are refused before expression() runs, so no implicit local is created for them.
ExprPtr Checker::place(const ast::Expr& e) {
  if (e.kind != ast::ExprKind::Name && e.kind != ast::ExprKind::Call && e.kind != ast::ExprKind::Field &&
      e.kind != ast::ExprKind::Index) {
    error(e.pos, "only a variable, an array element, a vector element or a field can be assigned");
    return nullptr;
  }
  if (e.kind == ast::ExprKind::Call && !arrayIndex_.count(lowerName(e.text))) {
    error(e.pos, "'" + std::string(e.text) + "' is not an array; only array elements can be assigned with ()");
    // The arguments are still checked, so errors inside them are reported too.
    for (const ast::ExprPtr& a : e.args) value(*a);
    return nullptr;
  }
  if (e.kind == ast::ExprKind::Name && namesArray(e.text)) {
    error(e.pos, "'" + std::string(e.text) + "' is an array: an index is missing; assign an element with " +
                     std::string(e.text) + "(index) = value");
    return nullptr;
  }
  // For an undeclared plain name, expression() creates the implicit local here, which becomes the
  // target.
  ExprPtr p = expression(e);
  if (p->op != Op::Var && p->op != Op::ArrayElem && p->op != Op::VecElem && p->op != Op::Field) {
    // Only a named constant gets its own message. A constant that comes from a field, call or
    // index is the zero left after an error already reported.
    if (p->isConstant() && e.kind == ast::ExprKind::Name) error(e.pos, "cannot assign to the constant '" + std::string(e.text) + "'");
    else if (!p->isConstant()) error(e.pos, "this cannot be assigned");
    return nullptr;
  }
  if (!p->type.isScalar()) {
    error(e.pos, "a whole vector cannot be assigned; give an element with [index]");
    return nullptr;
  }
  return p;
}

ExprPtr Checker::expression(const ast::Expr& e) {
  using K = ast::ExprKind;
  switch (e.kind) {
    // Only the low 32 bits are kept, so 4294967295 becomes -1.
    case K::IntLit: return intConstant(static_cast<int32_t>(static_cast<uint32_t>(e.intValue)), e.pos);
    case K::FloatLit: {
      ExprPtr c = node(Op::ConstFloat, Type{Type::Float}, e.pos);
      c->floatValue = e.floatValue;
      return c;
    }
    case K::StrLit: {
      ExprPtr c = node(Op::ConstString, Type{Type::String}, e.pos);
      // Every literal gets a new entry, so joined() can extend its text without affecting any
      // other literal.
      c->index = static_cast<int32_t>(program_.strings.size());
      program_.strings.emplace_back(e.text);
      return c;
    }
    case K::Null: return node(Op::ConstNull, Type{Type::Null}, e.pos);
    case K::Name: return name(e);
    case K::Call: return call(e.text, *e.tag, e.args, e.pos, false);
    case K::Field: return field(e);
    case K::Index: return index(e);
    case K::Unary: return unary(e);
    case K::Binary: return binary(e);
    // The node's index and its object type both carry the named type. An unknown name gives an
    // unknown object after findType() has reported it.
    case K::New: case K::First: case K::Last: {
      int32_t t = findType(e.text, e.pos);
      if (t < 0) return zeroOf(kUnknownObject, e.pos);
      ExprPtr n = node(e.kind == K::New ? Op::New : e.kind == K::First ? Op::First : Op::Last, Type{Type::Object, t}, e.pos);
      n->index = t;
      return n;
    }
    case K::After: case K::Before: {
      ExprPtr obj = objectOperand(*e.args[0], e.kind == K::After ? "'After'" : "'Before'");
      // A non-object operand gives Null after the error.
      if (!obj) return node(Op::ConstNull, Type{Type::Null}, e.pos);
      // The result has the operand's type, so a Null operand stays Null.
      ExprPtr n = node(e.kind == K::After ? Op::After : Op::Before, obj->type, e.pos);
      n->args.push_back(std::move(obj), nodes());
      return n;
    }
    case K::Handle: {
      ExprPtr obj = objectOperand(*e.args[0], "'Handle'");
      if (!obj) return intConstant(0, e.pos);
      // The handle of the Null literal is simply 0.
      if (obj->op == Op::ConstNull) return intConstant(0, e.pos);
      ExprPtr n = node(Op::ToHandle, Type{Type::Int}, e.pos);
      n->args.push_back(std::move(obj), nodes());
      return n;
    }
    case K::Object: {
      int32_t t = findType(e.text, e.pos);
      // The handle argument is checked even when the type is unknown, so its own errors still
      // appear.
      ExprPtr h = convert(value(*e.args[0]), Type{Type::Int}, e.args[0]->pos);
      if (t < 0) return zeroOf(kUnknownObject, e.pos);
      ExprPtr n = node(Op::FromHandle, Type{Type::Object, t}, e.pos);
      n->index = t;
      n->args.push_back(std::move(h), nodes());
      return n;
    }
  }
  return intConstant(0, e.pos);
}

ExprPtr Checker::objectOperand(const ast::Expr& e, const char* what) {
  ExprPtr v = value(e);
  if (v->type.kind == Type::Object || v->type.kind == Type::Null) return v;
  error(e.pos, std::string(what) + " needs an object, not " + typeName(v->type));
  return nullptr;
}

// In a constant context only the function's constants and then the global constants count.
// Otherwise the order is locals, function constants, global constants, globals and arrays, and an
// unmatched name becomes a new local. An earlier kind hides a later one of the same name.
ExprPtr Checker::name(const ast::Expr& e) {
  std::string key = lowerName(e.text);
  if (constScope_ != -2) {
    if (constScope_ >= 0) {
      auto it = functions_[constScope_].consts.find(key);
      if (it != functions_[constScope_].consts.end()) return constValue(it->second, e.text, e.pos);
    }
    auto it = globalConsts_.find(key);
    if (it != globalConsts_.end()) return constValue(it->second, e.text, e.pos);
    error(e.pos, "'" + std::string(e.text) + "' is not a constant");
    return intConstant(0, e.pos);
  }
  FunctionInfo& fn = functions_[current_];
  if (auto it = fn.locals.find(key); it != fn.locals.end()) {
    ExprPtr v = var({ir::Scope::Local, it->second}, e.pos);
    checkTag(*e.tag, v->type, e.text);
    return v;
  }
  if (auto it = fn.consts.find(key); it != fn.consts.end()) {
    ExprPtr c = constValue(it->second, e.text, e.pos);
    checkTag(*e.tag, c->type, e.text);
    return c;
  }
  if (auto it = globalConsts_.find(key); it != globalConsts_.end()) {
    ExprPtr c = constValue(it->second, e.text, e.pos);
    checkTag(*e.tag, c->type, e.text);
    return c;
  }
  if (auto it = globalIndex_.find(key); it != globalIndex_.end()) {
    ExprPtr v = var({ir::Scope::Global, it->second}, e.pos);
    checkTag(*e.tag, v->type, e.text);
    return v;
  }
  if (arrayIndex_.count(key)) {
    error(e.pos, "'" + std::string(e.text) + "' is an array; give an element with (index)");
    return intConstant(0, e.pos);
  }
  // A name used without a declaration is a local of the function it appears in.
  Type type = tagType(*e.tag, Type{Type::Int});
  // The implicit local's type comes from its tag, or Int without one. Later uses in the same
  // function find it among the locals.
  return var({ir::Scope::Local, newLocal(e.text, type, e.pos)}, e.pos);
}

// Whether a plain name stands for an array: no variable or constant of that name hides it
// (the order name() resolves in).
bool Checker::namesArray(std::string_view text) const {
  // This uses the same lookup order as name(), so it agrees with what name() would resolve.
  std::string key = lowerName(text);
  const FunctionInfo& fn = functions_[current_];
  if (fn.locals.count(key) || fn.consts.count(key) || globalConsts_.count(key) || globalIndex_.count(key)) return false;
  return arrayIndex_.count(key) > 0;
}

// Fields are found by a case-insensitive linear search, and the node's index is the field's
// position in the type.
ExprPtr Checker::field(const ast::Expr& e) {
  ExprPtr obj = value(*e.args[0]);
  // A field of an unknown object gives a quiet zero of the tagged type, or Int, since the type
  // error was already given.
  if (isUnknownObject(obj->type)) return zeroOf(tagType(*e.tag, Type{Type::Int}), e.pos);
  if (obj->type.kind != Type::Object) {
    error(e.pos, "'\\" + std::string(e.text) + "' needs an object on its left, not " + typeName(obj->type));
    return intConstant(0, e.pos);
  }
  const ir::CustomType& t = program_.types[obj->type.typeIndex];
  std::string key = lowerName(e.text);
  for (size_t i = 0; i < t.fields.size(); ++i) {
    if (lowerName(t.fields[i].name) != key) continue;
    ExprPtr f = node(Op::Field, t.fields[i].type, e.pos);
    f->index = static_cast<int32_t>(i);
    f->args.push_back(std::move(obj), nodes());
    return f;
  }
  error(e.pos, "type '" + t.name + "' has no field '" + std::string(e.text) + "'");
  return intConstant(0, e.pos);
}

ExprPtr Checker::index(const ast::Expr& e) {
  ExprPtr base = expression(*e.args[0]);
  ExprPtr at = convert(value(*e.args[1]), Type{Type::Int}, e.args[1]->pos);
  // Only a vector-typed variable or field can be indexed. The index is converted to Int first, so
  // its own errors are reported either way.
  if (base->type.isScalar() || (base->op != Op::Var && base->op != Op::Field)) {
    error(e.pos, "only a vector can be indexed with [ ]; this is " + typeName(base->type));
    return intConstant(0, e.pos);
  }
  int32_t size = base->type.vectorSize;
  // Only a constant index is range-checked here. For a size of 3, index 3 reports "0 to 2", and
  // the node is still built.
  if (at->op == Op::ConstInt && (at->intValue < 0 || at->intValue >= size))
    error(e.args[1]->pos, "index " + std::to_string(at->intValue) + " is outside the vector (0 to " + std::to_string(size - 1) + ")");
  Type element = base->type;
  // The element has the vector's kind and type, made scalar.
  element.vectorSize = 0;
  ExprPtr n = node(Op::VecElem, element, e.pos);
  n->args.push_back(std::move(base), nodes());
  n->args.push_back(std::move(at), nodes());
  return n;
}

ExprPtr Checker::unary(const ast::Expr& e) {
  // Not takes a truth value, so a float, string or object operand is tested as If would test it.
  // The result is always Int.
  if (e.op == static_cast<int>(Tok::KwNot)) {
    ExprPtr n = node(Op::LogicalNot, Type{Type::Int}, e.pos);
    n->args.push_back(condition(*e.args[0]), nodes());
    return folded(std::move(n));
  }
  ExprPtr v = value(*e.args[0]);
  if (!isNumber(v->type)) {
    error(e.pos, std::string("unary '") + (e.op == static_cast<int>(Tok::Minus) ? "-" : "+") + "' needs a number, not " + typeName(v->type));
    return intConstant(0, e.pos);
  }
  // Unary plus returns the number unchanged. Minus keeps the operand's type.
  if (e.op == static_cast<int>(Tok::Plus)) return v;
  ExprPtr n = node(Op::Neg, v->type, e.pos);
  n->args.push_back(std::move(v), nodes());
  return folded(std::move(n));
}

namespace {

// One row per binary operator token. The class chooses which of arithmetic(), integerOp() or
// compare() types the operator.
struct Binary {
  Tok token;
  Op op;
  const char* spelling;
  enum Class { Arithmetic, Integer, Comparison } cls;
};

const Binary kBinaries[] = {
    {Tok::Plus, Op::Add, "+", Binary::Arithmetic},   {Tok::Minus, Op::Sub, "-", Binary::Arithmetic},
    {Tok::Star, Op::Mul, "*", Binary::Arithmetic},   {Tok::Slash, Op::Div, "/", Binary::Arithmetic},
    {Tok::KwMod, Op::Mod, "Mod", Binary::Arithmetic}, {Tok::Caret, Op::Pow, "^", Binary::Arithmetic},
    {Tok::KwShl, Op::Shl, "Shl", Binary::Integer},   {Tok::KwShr, Op::Shr, "Shr", Binary::Integer},
    {Tok::KwSar, Op::Sar, "Sar", Binary::Integer},   {Tok::KwAnd, Op::And, "And", Binary::Integer},
    {Tok::KwOr, Op::Or, "Or", Binary::Integer},      {Tok::KwXor, Op::Xor, "Xor", Binary::Integer},
    {Tok::Eq, Op::Eq, "=", Binary::Comparison},      {Tok::Ne, Op::Ne, "<>", Binary::Comparison},
    {Tok::Lt, Op::Lt, "<", Binary::Comparison},      {Tok::Gt, Op::Gt, ">", Binary::Comparison},
    {Tok::Le, Op::Le, "<=", Binary::Comparison},     {Tok::Ge, Op::Ge, ">=", Binary::Comparison},
};

// A linear search over the table. It returns nullptr for a token that has no row.
const Binary* findBinary(int token) {
  for (const Binary& b : kBinaries)
    if (static_cast<int>(b.token) == token) return &b;
  return nullptr;
}

// And, Or and Xor are in the Integer class but get truth-tested operands. Integer operands pass
// unchanged, so on two integers they work bit by bit.
bool isLogical(const Binary& b) { return b.op == Op::And || b.op == Op::Or || b.op == Op::Xor; }

}  // namespace

// `a + b + c ...` nests to the left as deep as the chain is long, so the left spine is
// walked with a loop: a chain of any length recurses no deeper than its operands do.
ExprPtr Checker::binary(const ast::Expr& top) {
  std::vector<const ast::Expr*> spine;
  // The spine lists each binary node from the top down to the leftmost operand. For `a - b - c`,
  // parsed as `(a - b) - c`, the bottom is `a`, and the reverse walk applies `- b` first, then `-
  // c`.
  for (const ast::Expr* e = &top; e->kind == ast::ExprKind::Binary; e = e->args[0]) spine.push_back(e);
  const ast::Expr& bottom = *spine.back()->args[0];
  ExprPtr lhs = value(bottom);
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
    const ast::Expr& e = **it;
    const Binary* b = findBinary(e.op);
    // An unknown operator token gives a zero, and its right operand is not checked.
    if (!b) {
      lhs = intConstant(0, e.pos);
      continue;
    }
    // And, Or and Xor also join conditions on objects, floats and strings (as If would test them).
    if (isLogical(*b)) lhs = truth(std::move(lhs), e.args[0]->pos);
    ExprPtr rhs = isLogical(*b) ? condition(*e.args[1]) : value(*e.args[1]);
    switch (b->cls) {
      case Binary::Arithmetic: lhs = arithmetic(b->op, std::move(lhs), std::move(rhs), e.pos, b->spelling); break;
      case Binary::Integer: lhs = integerOp(b->op, std::move(lhs), std::move(rhs), e.pos, b->spelling); break;
      case Binary::Comparison: lhs = compare(b->op, std::move(lhs), std::move(rhs), e.pos); break;
    }
  }
  return lhs;
}

ExprPtr Checker::arithmetic(Op op, ExprPtr a, ExprPtr b, SourcePos pos, const char* spelling) {
  // Add with a string side and no object side joins as strings. For example, `"n=" + 5` converts 5
  // to a string before Concat.
  if (op == Op::Add && (a->type.kind == Type::String || b->type.kind == Type::String) && !isObjectLike(a->type) &&
      !isObjectLike(b->type)) {
    ExprPtr n = node(Op::Concat, Type{Type::String}, pos);
    n->args.push_back(convert(std::move(a), Type{Type::String}, pos), nodes());
    n->args.push_back(convert(std::move(b), Type{Type::String}, pos), nodes());
    return folded(std::move(n));
  }
  if (!isNumber(a->type) || !isNumber(b->type)) {
    // The message names the first operand that is not a number.
    Type bad = isNumber(a->type) ? b->type : a->type;
    error(pos, std::string("operator '") + spelling + "' needs numbers, not " + typeName(bad));
    return intConstant(0, pos);
  }
  // Int with Int stays Int, and any Float makes the operation Float. Pow is always Float, so `2 ^
  // 3` gives a float.
  Type type{(a->type.kind == Type::Float || b->type.kind == Type::Float || op == Op::Pow) ? Type::Float : Type::Int};
  ExprPtr n = node(op, type, pos);
  n->args.push_back(convert(std::move(a), type, pos), nodes());
  n->args.push_back(convert(std::move(b), type, pos), nodes());
  return folded(std::move(n));
}

ExprPtr Checker::integerOp(Op op, ExprPtr a, ExprPtr b, SourcePos pos, const char* spelling) {
  if (!isNumber(a->type) || !isNumber(b->type)) {
    Type bad = isNumber(a->type) ? b->type : a->type;
    error(pos, std::string("operator '") + spelling + "' needs numbers, not " + typeName(bad));
    return intConstant(0, pos);
  }
  // Both sides become Int, so a float operand is converted first.
  ExprPtr n = node(op, Type{Type::Int}, pos);
  n->args.push_back(convert(std::move(a), Type{Type::Int}, pos), nodes());
  n->args.push_back(convert(std::move(b), Type{Type::Int}, pos), nodes());
  return folded(std::move(n));
}

ExprPtr Checker::compare(Op op, ExprPtr a, ExprPtr b, SourcePos pos) {
  Type operand;
  // A comparison involving an unknown object gives a quiet 0.
  if (isUnknownObject(a->type) || isUnknownObject(b->type)) return intConstant(0, pos);
  if (isObjectLike(a->type) || isObjectLike(b->type)) {
    if (!isObjectLike(a->type) || !isObjectLike(b->type)) {
      error(pos, "cannot compare " + typeName(a->type) + " with " + typeName(b->type));
      return intConstant(0, pos);
    }
    if (op != Op::Eq && op != Op::Ne) {
      error(pos, "objects can only be compared with = and <>");
      return intConstant(0, pos);
    }
    // The object type comes from whichever side is not the Null literal. Comparing Null with Null
    // keeps Null.
    operand = a->type.kind == Type::Object ? a->type : b->type;
  } else if (a->type.kind == Type::String || b->type.kind == Type::String) {
    operand = Type{Type::String};
  } else if (a->type.kind == Type::Float || b->type.kind == Type::Float) {
    operand = Type{Type::Float};
  } else {
    operand = Type{Type::Int};
  }
  ExprPtr n = node(op, Type{Type::Int}, pos);
  n->operandType = operand;
  n->args.push_back(convert(std::move(a), operand, pos), nodes());
  n->args.push_back(convert(std::move(b), operand, pos), nodes());
  return folded(std::move(n));
}

// ---- calls ----

std::vector<Param> Checker::signatureParams(const qd::Signature& sig) {
  // Defaults are read from their text: base 10 for Int and strtof for Float. Any other type gets
  // its zero, so a string default is always the empty string. ownedDefault holds the node that
  // defaultValue points to.
  std::vector<Param> params;
  for (const qd::SignatureParam& p : sig.params) {
    Param param;
    param.name = p.name;
    param.type = fromSignature(p.type);
    if (p.defaultValue) {
      switch (param.type.kind) {
        case Type::Int: param.ownedDefault = intConstant(static_cast<int32_t>(std::strtol(p.defaultValue->c_str(), nullptr, 10)), {}); break;
        case Type::Float:
          param.ownedDefault = node(Op::ConstFloat, param.type, {});
          param.ownedDefault->floatValue = std::strtof(p.defaultValue->c_str(), nullptr);
          break;
        default: param.ownedDefault = zeroOf(param.type, {}); break;
      }
      param.defaultValue = param.ownedDefault;
    }
    params.push_back(std::move(param));
  }
  return params;
}

// Commands are numbered by signature. The first use appends the command and its link name to the
// program, and later uses return the same index.
int32_t Checker::commandIndex(const CommandEntry& entry) {
  auto [it, added] = commandIndex_.emplace(entry.signature, static_cast<int32_t>(program_.commands.size()));
  if (added) program_.commands.push_back({entry.signature, qd::linkNameOf(entry.signature)});
  return it->second;
}

ExprPtr Checker::arguments(ExprPtr call, std::vector<Param>& params, const ast::ExprList& args, std::string_view name,
                           SourcePos pos) {
  // Extra arguments are reported once, at the first extra one, and are still checked so their own
  // errors appear.
  if (args.size() > params.size()) {
    error(args[params.size()]->pos, "too many arguments: '" + std::string(name) + "' takes " + std::to_string(params.size()));
    for (size_t i = params.size(); i < args.size(); ++i) value(*args[i]);
  }
  for (size_t i = 0; i < params.size(); ++i) {
    if (i < args.size() && params[i].callback) {
      call->args.push_back(callbackArgument(*args[i]), nodes());
    } else if (i < args.size()) {
      call->args.push_back(convert(value(*args[i]), params[i].type, args[i]->pos), nodes());
    } else if (params[i].defaultValue) {
      // A default is cloned at the call's position and converted like a written argument.
      call->args.push_back(convert(cloneConstant(*params[i].defaultValue, pos), params[i].type, pos), nodes());
    } else {
      error(pos, "missing argument '" + params[i].name + "' of '" + std::string(name) + "'");
      // The first missing argument ends the list, so later parameters get no argument nodes.
      return call;
    }
  }
  return call;
}

// A callback argument names a function of the program, which outside code will call with
// the platform's calling convention: integers and floats only, as strings and objects
// have owners that outside code cannot keep.
ExprPtr Checker::callbackArgument(const ast::Expr& arg) {
  // Only a plain name is looked up. Any other expression fails the check.
  auto it = arg.kind == ast::ExprKind::Name ? functionIndex_.find(lowerName(arg.text)) : functionIndex_.end();
  if (it == functionIndex_.end()) {
    error(arg.pos, "a callback argument must name a function of the program");
    return intConstant(0, arg.pos);
  }
  const ir::Function& f = program_.functions[it->second];
  // The result must be Int, Float or Void, and each parameter must be a number.
  bool plain = f.result.kind == Type::Int || f.result.kind == Type::Float || f.result.kind == Type::Void;
  for (int32_t p = 0; p < f.paramCount; ++p) plain = plain && isNumber(f.locals[p].type);
  if (!plain) error(arg.pos, "a callback function takes and returns integers and floats only: '" + std::string(arg.text) + "' does not");
  // The address node is built even after the error, so the argument list keeps its shape.
  ExprPtr n = node(Op::FunctionAddress, Type{Type::Int}, arg.pos);
  n->index = it->second;
  return n;
}

ExprPtr Checker::intrinsic(int which, const ast::ExprList& args, SourcePos pos) {
  static const char* const kSpelling[] = {"Int", "Float", "Str", "Abs", "Sgn"};
  // On a wrong argument count, every argument is still checked and a zero of the function's result
  // type is returned: a string for Str, a float for Float, and an integer otherwise.
  if (args.size() != 1) {
    error(pos, std::string("'") + kSpelling[which] + "' takes one argument");
    for (const ast::ExprPtr& a : args) value(*a);
    return which == kStr ? zeroOf(Type{Type::String}, pos) : which == kFloat ? zeroOf(Type{Type::Float}, pos) : intConstant(0, pos);
  }
  ExprPtr v = value(*args[0]);
  switch (which) {
    case kInt: return convert(std::move(v), Type{Type::Int}, args[0]->pos);
    case kFloat: return convert(std::move(v), Type{Type::Float}, args[0]->pos);
    case kStr: {
      // An object goes into a Convert node directly, because convert() refuses objects as a
      // source. It is not folded.
      if (v->type.kind == Type::Object) {
        ExprPtr n = node(Op::Convert, Type{Type::String}, pos);
        n->args.push_back(std::move(v), nodes());
        return n;
      }
      return convert(std::move(v), Type{Type::String}, args[0]->pos);
    }
    default: {
      // A string is read as a float first, so Abs and Sgn keep the number's type. For example,
      // Abs(-3) is an integer and Abs("-2.5") is a float.
      if (v->type.kind == Type::String) v = convert(std::move(v), Type{Type::Float}, args[0]->pos);
      if (!isNumber(v->type)) {
        error(args[0]->pos, std::string("'") + kSpelling[which] + "' needs a number, not " + typeName(v->type));
        return intConstant(0, pos);
      }
      ExprPtr n = node(which == kAbs ? Op::Abs : Op::Sgn, v->type, pos);
      n->args.push_back(std::move(v), nodes());
      return folded(std::move(n));
    }
  }
}

ExprPtr Checker::call(std::string_view name, const ast::TypeTag& tag, const ast::ExprList& args, SourcePos pos,
                      bool asStatement) {
  std::string key = lowerName(name);
  // Arrays are checked first, then the intrinsics, program functions, library functions and
  // commands. An earlier kind hides a later one of the same name, and a program function cannot
  // take an intrinsic's name.
  if (auto it = arrayIndex_.find(key); it != arrayIndex_.end()) {
    const ir::Array& a = program_.arrays[it->second];
    if (asStatement) {
      error(pos, "'" + std::string(name) + "' is an array; assign an element with " + std::string(name) + "(index) = value");
      return nullptr;
    }
    checkTag(tag, a.element, name);
    // A dimension mismatch is reported, but each given index is still converted to Int and kept.
    if (static_cast<int32_t>(args.size()) != a.dimensions)
      error(pos, "array '" + std::string(name) + "' has " + std::to_string(a.dimensions) + " dimension(s), not " + std::to_string(args.size()));
    ExprPtr n = node(Op::ArrayElem, a.element, pos);
    n->index = it->second;
    for (const ast::ExprPtr& arg : args) n->args.push_back(convert(value(*arg), Type{Type::Int}, arg->pos), nodes());
    return n;
  }
  for (int i = 0; i < 5; ++i) {
    if (key != kIntrinsicNames[i]) continue;
    if (asStatement) {
      error(pos, "the value of '" + std::string(name) + "' must be used; it cannot stand as a statement");
      return nullptr;
    }
    return intrinsic(i, args, pos);
  }

  ExprPtr n = nullptr;
  std::vector<Param> params;
  const CommandEntry* command = nullptr;
  if (auto it = functionIndex_.find(key); it != functionIndex_.end()) {
    const ir::Function& f = program_.functions[it->second];
    n = node(Op::CallFunction, f.result, pos);
    n->index = it->second;
    for (int32_t p = 0; p < f.paramCount; ++p) {
      Param param;
      param.name = f.locals[p].name;
      param.type = f.locals[p].type;
      // A parameter beyond the function's list of defaults has no default.
      param.defaultValue = static_cast<size_t>(p) < functions_[it->second].defaults.size() ? functions_[it->second].defaults[p] : nullptr;
      params.push_back(std::move(param));
    }
  } else if (auto lib = libraryIndex_.find(key); lib != libraryIndex_.end()) {
    const qd::Signature& sig = librarySignatures_[lib->second];
    n = node(Op::CallLibrary, fromSignature(sig.result), pos);
    n->index = lib->second;
    params = signatureParams(sig);
    // The library's per-parameter flags mark which arguments must name callback functions.
    for (size_t i = 0; i < params.size(); ++i) params[i].callback = libraryCallbacks_[lib->second][i];
  } else if ((command = commands_.find(key))) {
    n = node(Op::CallCommand, fromSignature(command->parsed.result), pos);
    n->index = commandIndex(*command);
    params = signatureParams(command->parsed);
  } else {
    error(pos, (asStatement ? "unknown command or function '" : "unknown function '") + std::string(name) + "'");
    for (const ast::ExprPtr& a : args) value(*a);
    // An unknown name used as a statement gives nullptr, and in an expression it gives an integer
    // zero. Its arguments are checked either way.
    return asStatement ? nullptr : intConstant(0, pos);
  }
  // The tag is checked only for calls that give a value.
  if (n->type.kind != Type::Void) checkTag(tag, n->type, name);
  // A command's arguments that do not fit are shown beside the command's signature.
  size_t errorsBefore = diags_.errors().size();
  n = arguments(std::move(n), params, args, name, pos);
  if (command) diags_.noteSince(errorsBefore, qd::programForm(command->parsed));
  // A value-less call is accepted only as a statement. In an expression, an integer zero replaces
  // it after the error.
  if (!asStatement && n->type.kind == Type::Void) {
    error(pos, "'" + std::string(name) + "' does not return a value");
    return intConstant(0, pos);
  }
  return n;
}

}  // namespace qbc::checking
