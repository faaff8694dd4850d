// Assembling the generated text into a module image: by the built-in assembler
// (x86_assembler.h), or by GNU as followed by the foundation's ELF reader
// (abi/elf_module.h), which gives the same module and serves to check the other.
#pragma once

#include <memory>
#include <string>

namespace qbc {

enum class AssemblerKind { BuiltIn, Gnu };

// Returns the module image, or an empty string with *error set (the text not assembling,
// `as` missing or failing, or an object the module format cannot hold).
std::string assembleModule(const std::string& assembly, AssemblerKind kind, std::string* error);

// Assembles a text handed over in pieces of whole lines while it is being made: the
// built-in assembler reads each piece on a thread of its own as soon as it arrives (so
// that code generation and assembly share the machine's cores); GNU as gets the whole
// text at the end.
class AssemblyPipe {
 public:
  explicit AssemblyPipe(AssemblerKind kind);
  ~AssemblyPipe();
  void add(std::string piece);
  std::string finish(std::string* error);  // once, after the last piece

 private:
  struct Worker;
  AssemblerKind kind_;
  std::string whole_;  // GNU as: the text so far
  std::unique_ptr<Worker> worker_;
};

}  // namespace qbc
