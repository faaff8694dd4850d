// Code generation of the module as a whole: the functions (main first, at offset 0), then
// the data the runtime shares with the code, in the layouts of abi/records.h: data records,
// the user-library table, globals, array records, type and vector descriptors, texts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "abi/internal_symbols.h"
#include "codegen_internal.h"
#include "codegen_records.h"

namespace qbc {
namespace codegen {
namespace {

// A GNU as string literal of arbitrary bytes.
void appendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c >= 32 && c < 127) {
      out += char(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  out += '"';
}

int32_t elementKind(const Type& t) {
  switch (t.kind) {
    case Type::Float: return records::kKindFloat;
    case Type::String: return records::kKindString;
    case Type::Object: return records::kKindCustom;
    default: return records::kKindInt;
  }
}

}  // namespace

std::string ModuleState::floatConstant(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  auto it = floatConstants.emplace(bits, int(floatConstants.size())).first;
  return "dword ptr [rip+.LF" + std::to_string(it->second) + "]";
}

std::string ModuleState::typeDescriptor(const Type& t) {
  if (!t.isScalar()) return vectorType(t, t.vectorSize);
  switch (t.kind) {
    case Type::Float: return linkName(Internal::FltType);
    case Type::String: return linkName(Internal::StrType);
    case Type::Object: return program.types[t.typeIndex].linkName;
    default: return linkName(Internal::IntType);
  }
}

std::string ModuleState::vectorType(const Type& t, int32_t count) {
  Type element = t;
  element.vectorSize = 0;
  std::string desc = typeDescriptor(element);
  int id = t.kind == Type::Object ? 10 + t.typeIndex : int(t.kind);
  auto [it, added] = vectorTypes.emplace(std::make_pair(id, count), int(vectorTypes.size()));
  std::string name = ".LV" + std::to_string(it->second);
  if (added) {
    vectorTypeText.push_back(name + ":\n\t.long " + std::to_string(records::kKindVector) + ", " + std::to_string(count) +
                             "\n\t.quad " + desc + "\n");
  }
  return name;
}

}  // namespace codegen

namespace {

// Writes the module's text, handing it to `sink` in pieces of at least `pieceSize` bytes of
// whole functions (the data of the module goes with the last one).
void generate(const ir::Program& program, const CodegenOptions& options, size_t pieceSize, const TextSink& sink) {
  using namespace codegen;
  ModuleState m{program, options};
  std::string out;
  // Room for a piece at once: growing a string of tens of megabytes step by step costs
  // more in copies and fresh pages than making it. A big program's text takes somewhat
  // fewer bytes than its IR; pages reserved but never written cost nothing.
  size_t room = std::min(pieceSize + pieceSize / 4, program.nodes->used());
  out.reserve(room);
  out += "# Quendel Basic program module\n\t.intel_syntax noprefix\n\t.text\n";
  for (size_t i = 0; i < program.functions.size(); ++i) {
    if (i > 0 && program.functions[i].pos.line > 0) out += "\n# Function " + program.functions[i].name + "\n";
    FunctionGen(m, int32_t(i), out).run();
    if (out.size() >= pieceSize) {
      sink(std::move(out));
      out = std::string();
      out.reserve(room);
    }
  }

  out += "\n\t.data\n\t.balign 16\n\t.globl __DATA\n__DATA:\n";
  for (const ir::Datum& d : program.data) {
    uint32_t bits;
    std::memcpy(&bits, &d.floatValue, 4);
    switch (d.tag) {
      case ir::Datum::Int: append(out, "\t.long ", records::kDataInt, ", 0, ", d.intValue, ", 0\n"); break;
      case ir::Datum::Float: append(out, "\t.long ", records::kDataFloat, ", 0, ", bits, ", 0\n"); break;
      case ir::Datum::Text: append(out, "\t.long ", records::kDataText, ", 0\n\t.quad .LS", d.stringIndex, "\n"); break;
    }
  }
  append(out, "\t.long ", records::kDataEnd, ", 0, 0, 0\n");

  out += "\t.globl __LIBS\n__LIBS:\n";
  for (const ir::Library& lib : program.libraries) {
    out += "\t.asciz ";
    appendQuoted(out, lib.fileName);
    out += "\n";
    for (int32_t f : lib.functions) {
      out += "\t.asciz ";
      appendQuoted(out, program.libraryFunctions[f].exportName);
      out += "\n\t.quad " + program.libraryFunctions[f].slotName + "\n";
    }
    out += "\t.byte 0\n";
  }
  out += "\t.byte 0\n\t.balign 8\n";
  for (const ir::LibraryFunction& f : program.libraryFunctions) out += "\t.globl " + f.slotName + "\n" + f.slotName + ":\t.quad 0\n";
  for (const ir::Global& g : program.globals) out += "\t.globl " + g.linkName + "\n" + g.linkName + ":\t.quad 0\n";

  // Array records: data pointer, element kind, dimension count, one size per dimension.
  for (const ir::Array& a : program.arrays) {
    out += "\t.globl " + a.linkName + "\n" + a.linkName + ":\t.quad 0\n\t.long " + std::to_string(elementKind(a.element)) + ", " +
           std::to_string(a.dimensions) + "\n";
    if (a.dimensions > 0) out += "\t.zero " + std::to_string(records::kArraySizeBytes * a.dimensions) + "\n";
    out += "\t.balign 8\n";
  }

  // Type descriptors: the custom kind, the used and free list heads (empty: pointing at
  // themselves), the field count and the field types.
  for (const ir::CustomType& t : program.types) {
    const std::string& n = t.linkName;
    append(out, "\t.globl ", n, "\n", n, ":\n\t.long ", records::kKindCustom, ", 0\n");
    for (int head : {records::kTypeUsed, records::kTypeFree})
      append(out, "\t.quad 0, ", n, "+", head, ", ", n, "+", head, ", 0\n\t.long ", records::kListHeadRefCount, ", 0\n");
    out += "\t.long " + std::to_string(t.fields.size()) + ", 0\n";
    for (const ir::Field& f : t.fields) out += "\t.quad " + m.typeDescriptor(f.type) + "\n";
  }
  for (const std::string& v : m.vectorTypeText) out += v;

  out += "\n\t.section .rodata\n";
  // Empty texts (most of them left by folding literal chains) share one byte.
  for (size_t i = 0; i < program.strings.size(); ++i) {
    if (program.strings[i].empty()) continue;
    out += ".LS" + std::to_string(i) + ":\t.asciz ";
    appendQuoted(out, program.strings[i]);
    out += "\n";
  }
  for (size_t i = 0; i < program.strings.size(); ++i)
    if (program.strings[i].empty()) append(out, ".LS", i, ":\n");
  out += ".LSempty:\t.byte 0\n\t.balign 4\n";
  for (const auto& [bits, label] : m.floatConstants) out += ".LF" + std::to_string(label) + ":\t.long " + std::to_string(bits) + "\n";
  if (options.debug) {
    // The source files of a debug module, in file-number order, ended by an empty name.
    out += "\t.globl __DEBUGFILES\n__DEBUGFILES:\n";
    for (const std::string& f : options.files) {
      out += "\t.asciz ";
      appendQuoted(out, f);
      out += "\n";
    }
    out += "\t.byte 0\n";
  }
  sink(std::move(out));
}

}  // namespace

void generateAssembly(const ir::Program& program, const CodegenOptions& options, const TextSink& sink) {
  // About a megabyte: big enough that handing a piece over costs nothing, small enough
  // that whoever reads the pieces starts early.
  generate(program, options, size_t(1) << 20, sink);
}

std::string generateAssembly(const ir::Program& program, const CodegenOptions& options) {
  std::string whole;
  generate(program, options, SIZE_MAX, [&](std::string piece) { whole = std::move(piece); });
  return whole;
}

}  // namespace qbc
