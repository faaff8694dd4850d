// Checker, part one: the declaration passes (types, functions, globals, arrays, constants,
// data and labels) and the statements. Expressions are in checker_expr.cpp.
#include "checker.h"

#include <algorithm>
#include <charconv>

#include "checker_internal.h"
#include "lexer.h"
#include "names.h"

namespace qbc {
namespace checking {

namespace {

// Used by the duplicate-declaration messages to point at the first declaration.
std::string lineText(SourcePos pos) { return "line " + std::to_string(pos.line); }

// The shortest text that reads back as `value`.
std::string floatText(float value) {
  // std::to_chars with no format or precision writes the shortest text that reads back to the same
  // float; 32 bytes is more than any float needs.
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

ir::Program Checker::run(ast::Block& program) {
  // The main program takes index 0 in both program_.functions and functions_; declareFunction
  // later appends to both at once, so a function's index is the same in the two lists.
  ir::Function main;
  main.linkName = "__MAIN";
  program_.functions.push_back(std::move(main));
  functions_.emplace_back();

  // Order matters: types before anything that tags a name with one, and libraries before functions
  // so that declareFunction can reject a name a library already uses.
  declareTypes(program);
  declareLibraries();
  for (ast::Stmt& s : program)
    if (s.kind == ast::StmtKind::Function && s.function) declareFunction(*s.function);
  // Needs functions_ complete, as it maps each declared definition to its index.
  indexStatements(program);
  // Constants first: vector sizes of fields and globals may use them.
  for (size_t f = 0; f < functions_.size(); ++f) collectConsts(static_cast<int32_t>(f));
  declareFields();
  // Globals and arrays come after the fields and constants, since a global's vector size is a
  // constant expression.
  for (size_t f = 0; f < functions_.size(); ++f) collect(static_cast<int32_t>(f));
  resolveSignatures();
  // Every global constant is evaluated here once all declarations exist, whether or not any code
  // uses it.
  for (auto& [key, info] : globalConsts_) constValue(info, info.decl->name, info.decl->pos);

  // The main program is checked first; functions follow in declaration order.
  checkFunction(0, program);
  for (size_t f = 1; f < functions_.size(); ++f) {
    ast::FunctionDef& def = *functions_[f].def;
    checkFunction(static_cast<int32_t>(f), def.body);
    // Nothing looks at a function's tree once it is checked: its memory goes to the IR
    // of the functions after it.
    ast::Block().swap(def.body);
    // Frees the arena that held this function's expressions.
    def.nodes.reset();
  }
  return std::move(program_);
}

// ---- declaration passes ----

void Checker::declareTypes(const ast::Block& program) {
  for (const ast::Stmt& s : program) {
    // Skips a type statement without a definition or a name; the parser leaves those behind.
    if (s.kind != ast::StmtKind::Type || !s.type || s.type->name.empty()) continue;
    // Names are matched case-insensitively through lowerName, here and in every table below.
    std::string key = lowerName(s.type->name);
    if (auto it = typeIndex_.find(key); it != typeIndex_.end()) {
      error(s.type->pos, "type '" + std::string(s.type->name) + "' is already defined at " + lineText(typeDefs_[it->second]->pos));
      continue;
    }
    // The index is the same in program_.types and typeDefs_, as the two are pushed together.
    typeIndex_[key] = static_cast<int32_t>(program_.types.size());
    typeDefs_.push_back(s.type.get());
    // Link name is "_t" plus the lowered name; fields stay empty until declareFields.
    program_.types.push_back({std::string(s.type->name), "_t" + key, {}});
  }
}

void Checker::declareFields() {
  for (size_t t = 0; t < typeDefs_.size(); ++t) {
    std::unordered_map<std::string, SourcePos> seen;
    for (const ast::VarDecl& d : typeDefs_[t]->fields) {
      if (d.name.empty()) continue;
      std::string key = lowerName(d.name);
      if (auto it = seen.find(key); it != seen.end()) {
        error(d.pos, "field '" + std::string(d.name) + "' is already declared at " + lineText(it->second));
        continue;
      }
      seen[key] = d.pos;
      // An untagged field is an integer.
      Type type = tagType(d.tag, Type{Type::Int});
      if (d.vectorSize) {
        ExprPtr size = constant(*d.vectorSize, Type{Type::Int});
        if (size->intValue < 0) error(d.vectorSize->pos, "a vector size cannot be negative");
        // The stored vectorSize is the written size plus one: `v%[9]` holds ten elements, 0 to 9.
        // A negative size is reported and taken as 0, giving one element.
        type.vectorSize = std::max(size->intValue, 0) + 1;
      }
      program_.types[t].fields.push_back({std::string(d.name), type});
    }
  }
}

void Checker::declareLibraries() {
  for (const LibraryDecl& lib : libraries_) {
    ir::Library out{lib.fileName, {}};
    for (const LibraryFunctionDecl& f : lib.functions) {
      std::string key = lowerName(f.parsed.name);
      // A name counts as a duplicate across all libraries, not only within one.
      if (libraryIndex_.count(key)) {
        error(f.pos, "library function '" + f.parsed.name + "' is declared twice");
        continue;
      }
      int32_t index = static_cast<int32_t>(program_.libraryFunctions.size());
      libraryIndex_[key] = index;
      librarySignatures_.push_back(f.parsed);
      libraryCallbacks_.push_back(f.callbacks);
      // Library functions share the "_f" link prefix with user functions; declareFunction rejects
      // a user function of the same name, so the link names do not collide.
      program_.libraryFunctions.push_back({f.signature, f.parsed.name, "_f" + key});
      out.functions.push_back(index);
    }
    program_.libraries.push_back(std::move(out));
  }
}

const char* const kIntrinsics[] = {"int", "float", "str", "abs", "sgn"};

void Checker::declareFunction(ast::FunctionDef& def) {
  std::string key = lowerName(def.name);
  if (def.name.empty()) return;
  for (const char* name : kIntrinsics)
    if (key == name) return error(def.pos, "'" + std::string(def.name) + "' is a built-in function and cannot be redefined");
  if (auto it = functionIndex_.find(key); it != functionIndex_.end())
    return error(def.pos, "function '" + std::string(def.name) + "' is already defined at " + lineText(functions_[it->second].def->pos));
  if (libraryIndex_.count(key)) return error(def.pos, "'" + std::string(def.name) + "' is already declared as a library function");
  // Same index as the FunctionInfo pushed below into functions_.
  int32_t index = static_cast<int32_t>(program_.functions.size());
  functionIndex_[key] = index;
  ir::Function f;
  f.name = def.name;
  f.linkName = "_f" + key;
  f.pos = def.pos;
  program_.functions.push_back(std::move(f));
  FunctionInfo info;
  info.def = &def;
  functions_.push_back(std::move(info));
}

// One walk over the whole program, in source order, files the statements that the
// declaration passes look for under the function whose body holds them (0: the main
// program; nested blocks included, nested function definitions not), numbers the data
// records and notes where the main program's labels point. A function definition that
// was not declared (a duplicate, or one not at the top level) keeps its statements to
// itself; only its data records count.
void Checker::indexStatements(const ast::Block& program) {
  // Definitions that declareFunction turned away are absent here and map to -1 in the walk.
  std::unordered_map<const ast::FunctionDef*, int32_t> declared;
  for (size_t f = 1; f < functions_.size(); ++f) declared.emplace(functions_[f].def, static_cast<int32_t>(f));
  declarations_.resize(functions_.size());
  int32_t records = 0;
  auto visit = [&](auto& self, const ast::Block& block, int32_t function) -> void {
    for (const ast::Stmt& s : block) {
      // Function -1 files nothing: the statements of an undeclared definition stay out of every
      // table.
      Declarations* into = function >= 0 ? &declarations_[static_cast<size_t>(function)] : nullptr;
      switch (s.kind) {
        case ast::StmtKind::Const: if (into) into->consts.push_back(&s); break;
        case ast::StmtKind::Global: case ast::StmtKind::Dim: if (into) into->variables.push_back(&s); break;
        case ast::StmtKind::Label:
          if (into) into->labels.push_back(&s);
          // A main-program label maps to the number of data values before it. With `Data 1,2`,
          // then label L, then `Data 3`, L maps to 2, the record of the 3.
          if (function == 0) mainLabelData_.emplace(lowerName(s.name), records);
          break;
        case ast::StmtKind::Data:
          // Counted for every Data, wherever it is, so records stay numbered in source order
          // across the whole program.
          dataOffsets_[&s] = records;
          records += static_cast<int32_t>(s.exprs.size());
          break;
        case ast::StmtKind::Function:
          if (s.function) {
            auto it = declared.find(s.function.get());
            self(self, s.function->body, it == declared.end() ? -1 : it->second);
          }
          // A definition's body was walked above under its own index; continue keeps it from being
          // walked again under the enclosing function.
          continue;
        default: break;
      }
      // Nested blocks belong to the same function as the statement around them.
      self(self, s.body, function);
      for (const ast::ElseIf& e : s.elseIfs) self(self, e.body, function);
      self(self, s.elseBody, function);
      for (const ast::Case& c : s.cases) self(self, c.body, function);
    }
  };
  visit(visit, program, 0);
  // One datum per value; dataStatement fills them in when the checking reaches each Data.
  program_.data.resize(static_cast<size_t>(records));
}

void Checker::collectConsts(int32_t function) {
  for (const ast::Stmt* s : declarations_[static_cast<size_t>(function)].consts)
    for (const ast::VarDecl& d : s->decls) declareConst(d, function == 0 ? -1 : function);
}

// Globals and arrays of one function's body (0: the main program).
void Checker::collect(int32_t function) {
  for (const ast::Stmt* s : declarations_[static_cast<size_t>(function)].variables) {
    if (s->kind == ast::StmtKind::Dim) {
      for (const ast::DimDecl& d : s->dims) declareDim(d);
    } else if (function == 0) {
      declareGlobals(*s);
    } else {
      error(s->pos, "'Global' is only allowed in the main program; use 'Local' inside a function");
    }
  }
}

void Checker::declareGlobals(const ast::Stmt& s) {
  for (const ast::VarDecl& d : s.decls) {
    if (d.name.empty()) continue;
    std::string key = lowerName(d.name);
    if (auto it = globalIndex_.find(key); it != globalIndex_.end()) {
      error(d.pos, "global '" + std::string(d.name) + "' is already declared at " + lineText(program_.globals[it->second].var.pos));
      continue;
    }
    // Constants were collected before globals, so a global named like a global constant is refused
    // here.
    if (globalConsts_.count(key)) {
      error(d.pos, "'" + std::string(d.name) + "' is already declared as a constant");
      continue;
    }
    Type type = tagType(d.tag, Type{Type::Int});
    if (d.vectorSize) {
      ExprPtr size = constant(*d.vectorSize, Type{Type::Int});
      if (size->intValue < 0) error(d.vectorSize->pos, "a vector size cannot be negative");
      type.vectorSize = std::max(size->intValue, 0) + 1;
    }
    globalIndex_[key] = static_cast<int32_t>(program_.globals.size());
    // Link name is "_v" plus the lowered name.
    program_.globals.push_back({{std::string(d.name), type, d.pos}, "_v" + key});
  }
}

void Checker::declareDim(const ast::DimDecl& d) {
  if (d.name.empty()) return;
  std::string key = lowerName(d.name);
  Type element = tagType(d.tag, Type{Type::Int});
  int32_t dims = static_cast<int32_t>(d.bounds.size());
  if (auto it = arrayIndex_.find(key); it != arrayIndex_.end()) {
    ir::Array& a = program_.arrays[it->second];
    // An untagged re-Dim accepts the element type already recorded; a tagged one must match it,
    // and every Dim must have as many bounds. After `Dim a(10)`, `Dim a$(5)` is an error.
    bool sameType = d.tag.kind == ast::TypeTag::None || element == a.element;
    if (!sameType || dims != a.dimensions)
      error(d.pos, "array '" + std::string(d.name) + "' was dimensioned as " + typeName(a.element) + " with " +
                       std::to_string(a.dimensions) + " dimension(s); every 'Dim' of it must agree");
    // Later Dims of the same name only check against the first; they add no array.
    return;
  }
  // The clash is reported, but the array is still declared so its uses do not add errors.
  if (functionIndex_.count(key)) error(d.pos, "'" + std::string(d.name) + "' is both an array and a function");
  arrayIndex_[key] = static_cast<int32_t>(program_.arrays.size());
  program_.arrays.push_back({std::string(d.name), "_a" + key, element, dims});
}

void Checker::declareConst(const ast::VarDecl& d, int32_t function) {
  // A constant without a value is skipped here.
  if (d.name.empty() || !d.init) return;
  std::string key = lowerName(d.name);
  // A negative function selects the global table; otherwise the function's own constants.
  auto& table = function < 0 ? globalConsts_ : functions_[function].consts;
  if (auto it = table.find(key); it != table.end()) {
    error(d.pos, "constant '" + std::string(d.name) + "' is already declared at " + lineText(it->second.decl->pos));
    return;
  }
  ConstInfo info;
  info.decl = &d;
  info.function = function;
  table.emplace(key, std::move(info));
}

// Parameters, results and default values of every function.
void Checker::resolveSignatures() {
  for (size_t f = 1; f < functions_.size(); ++f) {
    const ast::FunctionDef& def = *functions_[f].def;
    ir::Function& fn = program_.functions[f];
    fn.result = tagType(def.result, Type{Type::Int});
    // newLocal adds to the current function, so current_ points at the function whose parameters
    // are read.
    current_ = static_cast<int32_t>(f);
    bool defaults = false;
    for (const ast::VarDecl& p : def.params) {
      if (p.name.empty()) continue;
      std::string key = lowerName(p.name);
      // Only parameters are locals at this point, so this finds a parameter repeated.
      if (functions_[f].locals.count(key)) {
        error(p.pos, "parameter '" + std::string(p.name) + "' is declared twice");
        continue;
      }
      Type type = tagType(p.tag, Type{Type::Int});
      newLocal(p.name, type, p.pos);
      ExprPtr def_ = nullptr;
      if (p.init) {
        defaults = true;
        // The default value must be a constant, converted to the parameter's type.
        def_ = constant(*p.init, type);
      } else if (defaults) {
        // Once one parameter has a default, every later one needs one too.
        error(p.pos, "parameter '" + std::string(p.name) + "' needs a default value, as the parameters before it have one");
      }
      // One entry per parameter that became a local, null where there is no default, so defaults
      // lines up with the first paramCount locals.
      functions_[f].defaults.push_back(std::move(def_));
    }
    // Taken before any body is checked, so the locals so far are exactly the parameters.
    fn.paramCount = static_cast<int32_t>(fn.locals.size());
  }
  // Resets current_ to the main program for the passes that follow.
  current_ = 0;
}

void Checker::collectLabels(int32_t function) {
  ir::Function& fn = program_.functions[function];
  std::vector<SourcePos> where;
  for (const ast::Stmt* label : declarations_[static_cast<size_t>(function)].labels) {
    const ast::Stmt& s = *label;
    if (s.name.empty()) continue;
    std::string key = lowerName(s.name);
    // `where` is indexed like fn.labels, so a duplicate can name the line of the first.
    auto [it, added] = functions_[function].labels.emplace(key, static_cast<int32_t>(fn.labels.size()));
    if (!added) {
      error(s.pos, "label '" + std::string(s.name) + "' is already defined at " + lineText(where[it->second]));
      continue;
    }
    fn.labels.emplace_back(s.name);
    where.push_back(s.pos);
  }
}

void Checker::checkFunction(int32_t function, const ast::Block& body) {
  current_ = function;
  loopDepth_ = 0;
  // All labels of the function are known before its body is checked, so a Goto may come before its
  // label.
  collectLabels(function);
  // The function's own constants are evaluated before its body uses them.
  for (auto& [key, info] : functions_[function].consts) constValue(info, info.decl->name, info.decl->pos);
  std::vector<ir::Stmt> out;
  block(body, out);
  program_.functions[function].body = std::move(out);
}

// ---- statements ----

void Checker::block(const ast::Block& in, std::vector<ir::Stmt>& out) {
  out.reserve(out.size() + in.size());  // mostly one IR statement per statement
  for (const ast::Stmt& s : in) statement(s, out);
}

namespace {

ir::Stmt makeStmt(ir::StmtOp op, SourcePos pos) {
  ir::Stmt s;
  s.op = op;
  s.pos = pos;
  return s;
}

}  // namespace

void Checker::statement(const ast::Stmt& s, std::vector<ir::Stmt>& out) {
  using K = ast::StmtKind;
  ir::Stmt st = makeStmt(ir::StmtOp::Eval, s.pos);
  switch (s.kind) {
    case K::Assign: {
      st.op = ir::StmtOp::Assign;
      st.a = place(*s.exprs[0]);
      // place has reported why the target is not assignable; the right side is still checked, and
      // no statement is emitted.
      if (!st.a) {
        value(*s.exprs[1]);  // still checked for its own errors
        return;
      }
      // The value is converted to the target's type.
      st.b = convert(value(*s.exprs[1]), st.a->type, s.exprs[1]->pos);
      break;
    }
    case K::Call:
      // The last argument marks the call as a statement.
      st.a = call(s.name, s.tag, s.exprs, s.pos, true);
      if (!st.a) return;
      break;
    case K::Global: return globalDeclaration(s, out);
    case K::Local: return localDeclaration(s, out);
    // Handled by the declaration passes; only a Label emits IR, marking its place in the body.
    case K::Const: case K::Function: case K::Type: case K::Include: case K::Label:
      if (s.kind == K::Label) {
        st.op = ir::StmtOp::Label;
        st.label = labelIndex(s.name, s.pos);
        break;
      }
      return;  // declared in the passes before
    case K::Dim:
      for (const ast::DimDecl& d : s.dims) {
        auto it = arrayIndex_.find(lowerName(d.name));
        // A name that declareDim did not record is skipped.
        if (it == arrayIndex_.end()) continue;
        ir::Stmt dim = makeStmt(ir::StmtOp::Dim, d.pos);
        dim.index = it->second;
        // Every Dim, the first or a later one, becomes a Dim statement whose bounds are converted
        // to integers.
        for (const ast::ExprPtr& bound : d.bounds) dim.args.push_back(convert(value(*bound), Type{Type::Int}, bound->pos));
        out.push_back(std::move(dim));
      }
      return;
    case K::If: return ifStatement(s, 0, out);
    case K::Select: return selectStatement(s, out);
    case K::For: return forStatement(s, out);
    case K::ForEach: return forEachStatement(s, out);
    case K::While:
      st.op = ir::StmtOp::While;
      // loopBody raises loopDepth_ while the body is checked, so Exit is allowed inside it.
      st.a = condition(*s.exprs[0]);
      loopBody(s.body, st.body);
      break;
    case K::Repeat:
      st.op = ir::StmtOp::Repeat;
      loopBody(s.body, st.body);
      // Without a condition this is Forever, and st.a stays null.
      if (!s.exprs.empty()) st.a = condition(*s.exprs[0]);
      break;
    case K::Exit:
      if (loopDepth_ == 0) return error(s.pos, "'Exit' outside a loop");
      st.op = ir::StmtOp::Exit;
      break;
    case K::Goto: case K::Gosub:
      st.op = s.kind == K::Goto ? ir::StmtOp::Goto : ir::StmtOp::Gosub;
      if (s.kind == K::Gosub && current_ != 0) return error(s.pos, "'Gosub' is only allowed in the main program");
      st.label = labelIndex(s.name, s.pos);
      // An undefined label has been reported; the statement is dropped.
      if (st.label < 0) return;
      break;
    case K::Return: return returnStatement(s, out);
    case K::End: st.op = ir::StmtOp::End; break;
    // Data emits no statement; its values go into program_.data.
    case K::Data: return dataStatement(s);
    case K::Read:
      // Each target becomes a Read statement of its own, in the order written.
      for (const ast::ExprPtr& target : s.exprs) {
        ExprPtr p = place(*target);
        if (!p) continue;
        if (p->type.kind == Type::Object) {
          error(target->pos, "'Read' cannot read an object");
          continue;
        }
        ir::Stmt read = makeStmt(ir::StmtOp::Read, target->pos);
        read.a = std::move(p);
        out.push_back(std::move(read));
      }
      return;
    case K::Restore: {
      st.op = ir::StmtOp::Restore;
      // Without a label, Restore goes back to record 0.
      st.index = 0;
      if (!s.name.empty()) {
        auto it = mainLabelData_.find(lowerName(s.name));
        if (it == mainLabelData_.end()) return error(s.pos, "'Restore' needs a label of the main program; '" + std::string(s.name) + "' is not one");
        st.index = it->second;
      }
      break;
    }
    case K::Delete: {
      st.op = ir::StmtOp::Delete;
      st.a = value(*s.exprs[0]);
      // Insert below checks the same way; its second operand is converted to the type of the
      // first.
      if (st.a->type.kind != Type::Object) return error(s.exprs[0]->pos, "'Delete' needs an object, not " + typeName(st.a->type));
      break;
    }
    case K::DeleteEach:
      st.op = ir::StmtOp::DeleteEach;
      st.index = findType(s.name, s.pos);
      if (st.index < 0) return;
      break;
    case K::Insert: {
      st.op = ir::StmtOp::Insert;
      st.before = s.before;
      st.a = value(*s.exprs[0]);
      st.b = value(*s.exprs[1]);
      if (st.a->type.kind != Type::Object) return error(s.exprs[0]->pos, "'Insert' needs an object, not " + typeName(st.a->type));
      st.b = convert(std::move(st.b), st.a->type, s.exprs[1]->pos);
      break;
    }
  }
  out.push_back(std::move(st));
}

void Checker::globalDeclaration(const ast::Stmt& s, std::vector<ir::Stmt>& out) {
  // A Global inside a function was reported by collect.
  if (current_ != 0) return;  // reported by the declaration pass
  for (const ast::VarDecl& d : s.decls) {
    // Without a value nothing runs here; the global itself exists from the declaration pass.
    if (!d.init) continue;
    auto it = globalIndex_.find(lowerName(d.name));
    if (it == globalIndex_.end()) continue;
    const ir::Global& g = program_.globals[it->second];
    if (!g.var.type.isScalar()) {
      error(d.init->pos, "a vector cannot be given a value in its declaration");
      continue;
    }
    ir::Stmt st = makeStmt(ir::StmtOp::Assign, d.pos);
    st.a = var({ir::Scope::Global, it->second}, d.pos);
    st.b = convert(value(*d.init), g.var.type, d.init->pos);
    out.push_back(std::move(st));
  }
}

void Checker::localDeclaration(const ast::Stmt& s, std::vector<ir::Stmt>& out) {
  for (const ast::VarDecl& d : s.decls) {
    if (d.name.empty()) continue;
    std::string key = lowerName(d.name);
    // A duplicate local is reported and the first one kept.
    if (functions_[current_].locals.count(key)) {
      const ir::Variable& v = program_.functions[current_].locals[functions_[current_].locals[key]];
      error(d.pos, "'" + std::string(d.name) + "' is already a local of this " + (current_ ? "function" : "program") + " (" +
                       lineText(v.pos) + ")");
      continue;
    }
    Type type = tagType(d.tag, Type{Type::Int});
    if (d.vectorSize) {
      ExprPtr size = constant(*d.vectorSize, Type{Type::Int});
      if (size->intValue < 0) error(d.vectorSize->pos, "a vector size cannot be negative");
      type.vectorSize = std::max(size->intValue, 0) + 1;
    }
    // Added before its value is checked, so the name resolves in the rest of the body.
    int32_t index = newLocal(d.name, type, d.pos);
    if (!d.init) continue;
    if (!type.isScalar()) {
      error(d.init->pos, "a vector cannot be given a value in its declaration");
      continue;
    }
    ir::Stmt st = makeStmt(ir::StmtOp::Assign, d.pos);
    st.a = var({ir::Scope::Local, index}, d.pos);
    st.b = convert(value(*d.init), type, d.init->pos);
    out.push_back(std::move(st));
  }
}

// ElseIf branches become nested Ifs in the else part.
void Checker::ifStatement(const ast::Stmt& s, size_t elseIf, std::vector<ir::Stmt>& out) {
  // elseIf 0 is the If itself and k the k-th ElseIf. `If a … ElseIf b … Else …` becomes If a,
  // whose else holds If b, whose else holds the Else block.
  ir::Stmt st = makeStmt(ir::StmtOp::If, elseIf == 0 ? s.pos : s.elseIfs[elseIf - 1].pos);
  st.a = condition(elseIf == 0 ? *s.exprs[0] : *s.elseIfs[elseIf - 1].cond);
  block(elseIf == 0 ? s.body : s.elseIfs[elseIf - 1].body, st.body);
  if (elseIf < s.elseIfs.size()) ifStatement(s, elseIf + 1, st.elseBody);
  else block(s.elseBody, st.elseBody);
  out.push_back(std::move(st));
}

// Select becomes: evaluate the selector once into a hidden local, then an If chain; the
// Default branch runs when no Case matched, wherever it is written.
void Checker::selectStatement(const ast::Stmt& s, std::vector<ir::Stmt>& out) {
  ExprPtr selector = value(*s.exprs[0]);
  Type type = selector->type;
  // A selector with no usable type is held in an integer so the comparisons can still be checked.
  if (type.kind == Type::Null || type.kind == Type::Void) type = Type{Type::Int};
  // An empty name makes a hidden local that no source name can reach.
  int32_t temp = newLocal("", type, s.pos);
  ir::Stmt init = makeStmt(ir::StmtOp::Assign, s.pos);
  init.a = var({ir::Scope::Local, temp}, s.pos);
  init.b = convert(std::move(selector), type, s.exprs[0]->pos);
  out.push_back(std::move(init));

  const ast::Case* fallback = nullptr;
  std::vector<ir::Stmt>* tail = &out;
  for (const ast::Case& c : s.cases) {
    if (c.values.empty()) {
      // The second Default is reported, and the last one written is the one kept.
      if (fallback) error(c.pos, "this 'Select' already has a 'Default'");
      fallback = &c;
      continue;
    }
    ExprPtr cond = nullptr;
    for (const ast::ExprPtr& v : c.values) {
      // Each value compares the hidden local, not the selector, so the selector is evaluated only
      // once.
      ExprPtr test = compare(Op::Eq, var({ir::Scope::Local, temp}, v->pos), value(*v), v->pos);
      if (!cond) {
        cond = std::move(test);
        continue;
      }
      // Several values in one Case are joined with Or: `Case 1, 2` tests temp = 1 Or temp = 2.
      ExprPtr either = node(Op::Or, Type{Type::Int}, v->pos);
      either->args.push_back(std::move(cond), nodes());
      either->args.push_back(std::move(test), nodes());
      cond = folded(std::move(either));
    }
    ir::Stmt branch = makeStmt(ir::StmtOp::If, c.pos);
    branch.a = std::move(cond);
    block(c.body, branch.body);
    tail->push_back(std::move(branch));
    // The next Case goes into this branch's else part, making a chain If c1, else If c2, and so
    // on.
    tail = &tail->back().elseBody;
  }
  // The Default ends the chain. With no Case besides it, its body follows the assignment directly
  // and always runs.
  if (fallback) block(fallback->body, *tail);
}

void Checker::loopBody(const ast::Block& in, std::vector<ir::Stmt>& out) {
  ++loopDepth_;
  block(in, out);
  --loopDepth_;
}

void Checker::forStatement(const ast::Stmt& s, std::vector<ir::Stmt>& out) {
  ir::Stmt st = makeStmt(ir::StmtOp::For, s.pos);
  st.a = place(*s.exprs[0]);
  ExprPtr from = value(*s.exprs[1]);
  ExprPtr to = value(*s.exprs[2]);
  // Only a plain variable can be a counter; an element or field is refused.
  if (st.a && st.a->op != Op::Var) {
    error(s.exprs[0]->pos, "the variable of a 'For' loop must be a plain variable");
    st.a = nullptr;
  } else if (st.a && st.a->type.kind != Type::Int && st.a->type.kind != Type::Float) {
    error(s.exprs[0]->pos, "the variable of a 'For' loop must be an integer or a float, not " + typeName(st.a->type));
    st.a = nullptr;
  }
  // With no valid counter, the bounds are still checked as integers.
  Type type = st.a ? st.a->type : Type{Type::Int};
  st.b = convert(std::move(from), type, s.exprs[1]->pos);
  st.c = convert(std::move(to), type, s.exprs[2]->pos);
  if (s.exprs[3]) {
    // The error count before the step, so the zero-step message appears only when the step had no
    // errors of its own.
    size_t errors = diags_.errorCount();
    // An empty target type keeps the step's own kind, which the message below needs to tell a
    // fraction from a written 0.
    ExprPtr written = constant(*s.exprs[3], Type{});
    st.d = convert(written, type, s.exprs[3]->pos);
    // Tested after conversion: Step 0.5 on an integer counter converts to 0, and floatText gives
    // "0.5" for the message.
    bool zero = (st.d->op == Op::ConstInt && st.d->intValue == 0) || (st.d->op == Op::ConstFloat && st.d->floatValue == 0);
    if (zero && diags_.errorCount() == errors) {
      // A fractional step rounds to 0 on an integer counter: say why, not just that.
      if (written->op == Op::ConstFloat && written->floatValue != 0)
        error(s.exprs[3]->pos, "'Step' " + floatText(written->floatValue) + " rounds to 0 for the integer counter '" +
                                   std::string(s.exprs[0]->text) + "'; make the counter a float ('" +
                                   std::string(s.exprs[0]->text) + "#')");
      else
        error(s.exprs[3]->pos, "'Step' must not be zero");
    }
  } else {
    st.d = type.kind == Type::Float ? convert(intConstant(1, s.pos), type, s.pos) : intConstant(1, s.pos);
  }
  // A hidden local of the counter's type for the loop's limit.
  st.limit = newLocal("", type, s.pos);
  loopBody(s.body, st.body);
  // The body is checked even without a valid counter so its errors are reported; only the loop
  // itself is dropped.
  if (st.a) out.push_back(std::move(st));
}

void Checker::forEachStatement(const ast::Stmt& s, std::vector<ir::Stmt>& out) {
  ir::Stmt st = makeStmt(ir::StmtOp::ForEach, s.pos);
  st.index = findType(s.name, s.pos);
  const ast::Expr& v = *s.exprs[0];
  if (v.kind == ast::ExprKind::Name && v.tag->kind == ast::TypeTag::None && st.index >= 0) {
    // An undeclared, untagged loop variable takes the type being walked.
    std::string key = lowerName(v.text);
    // Only when the name is neither a local, a global nor a constant is it declared as a local
    // holding objects of the walked type.
    if (!functions_[current_].locals.count(key) && !globalIndex_.count(key) && !globalConsts_.count(key) &&
        !functions_[current_].consts.count(key))
      newLocal(v.text, Type{Type::Object, st.index}, v.pos);
  }
  st.a = place(v);
  if (st.a && st.a->op != Op::Var) {
    error(v.pos, "the variable of a 'For Each' loop must be a plain variable");
    st.a = nullptr;
  } else if (st.a && isUnknownObject(st.a->type)) {
    st.a = nullptr;
  } else if (st.a && st.index >= 0 && st.a->type != Type{Type::Object, st.index}) {
    error(v.pos, "the loop variable is " + typeName(st.a->type) + " but the loop walks objects of type '" +
                     program_.types[st.index].name + "'");
    st.a = nullptr;
  }
  loopBody(s.body, st.body);
  // Emitted only when both the variable and the type are valid.
  if (st.a && st.index >= 0) out.push_back(std::move(st));
}

void Checker::dataStatement(const ast::Stmt& s) {
  auto it = dataOffsets_.find(&s);
  // A Data that indexStatements did not number has no records to fill.
  if (it == dataOffsets_.end()) return;
  int32_t record = it->second;
  for (const ast::ExprPtr& e : s.exprs) {
    ExprPtr c = constant(*e, Type{});
    // Records are filled in order from the statement's first record.
    ir::Datum& d = program_.data[static_cast<size_t>(record++)];
    switch (c->op) {
      case Op::ConstFloat: d.tag = ir::Datum::Float; d.floatValue = c->floatValue; break;
      case Op::ConstString: d.tag = ir::Datum::Text; d.stringIndex = c->index; break;
      case Op::ConstInt: d.tag = ir::Datum::Int; d.intValue = c->intValue; break;
      // Any other constant is an error and its record keeps its initial value.
      default: error(e->pos, "'Data' values must be numbers or strings"); break;
    }
  }
}

int32_t Checker::labelIndex(std::string_view name, SourcePos pos) {
  auto& labels = functions_[current_].labels;
  auto it = labels.find(lowerName(name));
  if (it != labels.end()) return it->second;
  // Labels are local to their function, so a main-program label is not found from inside a
  // function.
  error(pos, "label '" + std::string(name) + "' is not defined in this " + (current_ ? "function" : "main program"));
  return -1;
}

void Checker::returnStatement(const ast::Stmt& s, std::vector<ir::Stmt>& out) {
  ir::Stmt st = makeStmt(ir::StmtOp::Return, s.pos);
  if (current_ == 0) {
    // In the main program Return carries no value.
    if (!s.exprs.empty()) return error(s.exprs[0]->pos, "'Return' with a value outside a function");
  } else {
    Type result = program_.functions[current_].result;
    // Without a value, a function returns the zero of its result type.
    st.a = s.exprs.empty() ? zeroOf(result, s.pos) : convert(value(*s.exprs[0]), result, s.exprs[0]->pos);
  }
  out.push_back(std::move(st));
}

}  // namespace checking

ir::Program check(ast::Block& program, const CommandTable& commands, const std::vector<LibraryDecl>& libraries,
                  Diagnostics& diags) {
  // A fresh Checker per call; its tables last only for this run.
  return checking::Checker(commands, libraries, diags).run(program);
}

}  // namespace qbc
