// Assembling the generated text into a module image: by the built-in assembler
// (x86_assembler.h), or by GNU as followed by the foundation's ELF reader
// (tools/elf_module.h), which gives the same module and serves to check the other.
#pragma once

#include <string>

namespace qbc {

enum class AssemblerKind { BuiltIn, Gnu };

// Returns the module image, or an empty string with *error set (the text not assembling,
// `as` missing or failing, or an object the module format cannot hold).
std::string assembleModule(const std::string& assembly, AssemblerKind kind, std::string* error);

}  // namespace qbc
