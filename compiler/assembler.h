// Assembling: GNU as turns the generated assembly into an ELF object, and the foundation's
// ELF reader (tools/elf_module.h) turns that into a program-module image.
#pragma once

#include <string>

namespace qbc {

// Returns the module image, or an empty string with *error set (as missing or failing,
// or an object the module format cannot hold).
std::string assembleModule(const std::string& assembly, std::string* error);

}  // namespace qbc
