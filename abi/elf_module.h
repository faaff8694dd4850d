// Turns an x86-64 ELF relocatable object (from GNU as or gcc -c) into a module image.
#pragma once

#include <string>
#include <string_view>

namespace qd {

// Returns the serialised module image, or an empty string with *error set.
// Allocatable sections are laid out in file order with their alignment, the one
// holding __MAIN first; `call`/`jmp` and PC-relative references (PC32, PLT32)
// become relative relocations and 64-bit addresses (R_X86_64_64) absolute ones.
// Any other relocation type is refused.
std::string moduleFromElf(std::string_view object, std::string* error);

}  // namespace qd
