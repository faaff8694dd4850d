// The built-in assembler: the code generator's Intel-syntax text straight to a module
// image, without an object file. It reads the subset of GNU as syntax the generator
// writes (sections, labels, .globl, data directives, the instructions of x86_encoder.h),
// chooses short or long jumps as GNU as does, resolves every reference inside the module
// itself and leaves relocations only for the runtime's symbols.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qbc {

// Returns the module image, or an empty string with *error set ("assembly line N: ...").
std::string assembleBuiltIn(std::string_view text, std::string* error);

// The same for a text given in pieces of whole lines, as they are made; a piece may go
// once add() returns. finish() may be called once.
class TextAssembler {
 public:
  TextAssembler();
  ~TextAssembler();
  void reserve(size_t textSize);     // the expected size of the whole text
  bool add(std::string_view lines);  // false once the text has failed
  std::string finish(std::string* error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qbc
