// ELF64 relocatable object -> module image.
//
// References to symbols the object defines globally keep their names, so the linker
// resolves them by name (and a module definition wins over a runtime command of the
// same name). References to sections and local symbols are rewritten against a
// synthetic definition of the section (".sect.N"), whose names no program can spell.
#include "elf_module.h"

#include <elf.h>

#include <cstring>
#include <vector>

#include "module_image.h"

namespace qd {
namespace {

// Copies a T from the given offset; the comparison is arranged so that a huge offset cannot
// overflow, and fewer than sizeof(T) remaining bytes gives false.
template <class T>
bool readAt(std::string_view file, uint64_t offset, T& out) {
  if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, file.data() + offset, sizeof(T));
  return true;
}

std::string sectionDefName(size_t index) { return ".sect." + std::to_string(index); }

class Converter {
 public:
  Converter(std::string_view file, std::string* error) : file_(file), error_(error) {}

  std::string run() {
    Elf64_Ehdr eh;
    // The checks run in this order so each later field is read only from a header already known to
    // be an x86-64 ELF64 relocatable object.
    if (!readAt(file_, 0, eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return fail("not an ELF file");
    if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_machine != EM_X86_64) return fail("not an x86-64 ELF64 object");
    if (eh.e_type != ET_REL) return fail("not a relocatable object");
    if (eh.e_shentsize != sizeof(Elf64_Shdr)) return fail("bad section header size");
    // With zero section headers no symbol table can be found, so loadSymbols fails with its own
    // message.
    sections_.resize(eh.e_shnum);
    for (size_t i = 0; i < sections_.size(); ++i)
      if (!readAt(file_, eh.e_shoff + i * sizeof(Elf64_Shdr), sections_[i])) return fail("truncated section headers");
    if (eh.e_shstrndx >= sections_.size()) return fail("bad section name table");
    shstr_ = eh.e_shstrndx;
    // layOut needs the symbols to find __MAIN, and definitions and relocations need the offsets
    // layOut assigns, so this order is required.
    if (!loadSymbols()) return {};
    layOut();
    if (!addDefinitions() || !applyRelocations()) return {};
    // image() holds views into code_ and into the names in defs_, relative_ and absolute_, so it
    // is serialised here while the Converter is still alive.
    return writeModuleImage(image());
  }

 private:
  // Keeps only the first message, as moduleFromElf clears the error on entry; the empty result is
  // how callers see the failure.
  std::string fail(const std::string& message) {
    if (error_ && error_->empty()) *error_ = message;
    return {};
  }

  std::string_view stringAt(size_t table, uint64_t offset) {
    const Elf64_Shdr& sh = sections_[table];
    // An offset past the table, or a table lying outside the file, gives an empty name; otherwise
    // the name ends at the first NUL or at the table's end.
    if (sh.sh_offset > file_.size() || offset >= sh.sh_size || sh.sh_size > file_.size() - sh.sh_offset) return {};
    std::string_view s = file_.substr(sh.sh_offset + offset, sh.sh_size - offset);
    return s.substr(0, s.find('\0'));
  }

  std::string_view sectionName(size_t i) { return stringAt(shstr_, sections_[i].sh_name); }

  bool included(size_t i) {
    const Elf64_Shdr& sh = sections_[i];
    // Unwind tables are useless in a module, which never unwinds through its frames.
    return (sh.sh_flags & SHF_ALLOC) && (sh.sh_type == SHT_PROGBITS || sh.sh_type == SHT_NOBITS) &&
           sectionName(i) != ".eh_frame";
  }

  // Only the first SHT_SYMTAB section is read, and a trailing partial entry is dropped by the
  // division that counts entries.
  bool loadSymbols() {
    for (size_t i = 0; i < sections_.size(); ++i) {
      if (sections_[i].sh_type != SHT_SYMTAB) continue;
      symtab_ = i;
      const Elf64_Shdr& sh = sections_[i];
      if (sh.sh_link >= sections_.size()) return fail("bad symbol table"), false;
      size_t count = sh.sh_size / sizeof(Elf64_Sym);
      symbols_.resize(count);
      for (size_t k = 0; k < count; ++k)
        if (!readAt(file_, sh.sh_offset + k * sizeof(Elf64_Sym), symbols_[k])) return fail("truncated symbol table"), false;
      return true;
    }
    return fail("no symbol table"), false;
  }

  std::string_view symbolName(const Elf64_Sym& sym) { return stringAt(sections_[symtab_].sh_link, sym.st_name); }

  // Places the section holding __MAIN first, then every other included section in
  // file order, each at its alignment.
  void layOut() {
    // UINT64_MAX marks a section with no place in the code; definitions skip such sections and
    // relocations against them are refused.
    offsets_.assign(sections_.size(), UINT64_MAX);
    size_t mainSection = 0;
    for (const Elf64_Sym& sym : symbols_)
      if (symbolName(sym) == "__MAIN" && sym.st_shndx != SHN_UNDEF && sym.st_shndx < sections_.size()) {
        mainSection = sym.st_shndx;
        mainOffsetInSection_ = sym.st_value;
      }
    // A __MAIN that does not start its section is reached by a jump at offset 0.
    if (mainSection && mainOffsetInSection_ != 0) code_.assign(8, '\x90');
    auto place = [&](size_t i) {
      const Elf64_Shdr& sh = sections_[i];
      // An alignment of 0 means none; padding is zero bytes, so code at offset 13 with alignment
      // 16 gets 3 zeros.
      uint64_t align = sh.sh_addralign ? sh.sh_addralign : 1;
      while (code_.size() % align) code_.push_back('\0');
      offsets_[i] = code_.size();
      // NOBITS sections, and sections whose bytes are not all inside the file, become zeros of
      // their stated size.
      if (sh.sh_type == SHT_NOBITS || sh.sh_offset > file_.size() || sh.sh_size > file_.size() - sh.sh_offset)
        code_.append(sh.sh_size, '\0');
      else
        code_.append(file_.substr(sh.sh_offset, sh.sh_size));
    };
    if (mainSection && included(mainSection)) place(mainSection);
    for (size_t i = 1; i < sections_.size(); ++i)
      if (included(i) && offsets_[i] == UINT64_MAX) place(i);
    if (mainSection && mainOffsetInSection_ != 0) {
      // E.g. __MAIN at 0x20 in a section placed at 16: rel is 16 + 32 - 5 = 43, and the jmp ending
      // at 5 lands on 48.
      int32_t rel = int32_t(offsets_[mainSection] + mainOffsetInSection_ - 5);
      code_[0] = '\xe9';
      std::memcpy(&code_[1], &rel, 4);
    }
  }

  bool addDefinitions() {
    for (size_t i = 1; i < sections_.size(); ++i)
      if (offsets_[i] != UINT64_MAX && offsets_[i] < code_.size()) addDef(sectionDefName(i), offsets_[i]);
    for (const Elf64_Sym& sym : symbols_) {
      // Only defined symbols that are not local get named definitions; local ones are reached
      // through their section's name.
      if (ELF64_ST_BIND(sym.st_info) == STB_LOCAL || sym.st_shndx == SHN_UNDEF) continue;
      if (sym.st_shndx == SHN_COMMON) return fail("common symbol " + std::string(symbolName(sym)) + ": compile with -fno-common"), false;
      // Special indexes at or above the header count, and symbols in sections left out of the
      // module, get no definition.
      if (sym.st_shndx >= sections_.size() || offsets_[sym.st_shndx] == UINT64_MAX) continue;
      uint64_t offset = offsets_[sym.st_shndx] + sym.st_value;
      if (offset < code_.size()) addDef(std::string(symbolName(sym)), offset);
    }
    return true;
  }

  void addDef(std::string name, uint64_t offset) { defs_.push_back({std::move(name), uint32_t(offset)}); }

  bool applyRelocations() {
    for (size_t i = 0; i < sections_.size(); ++i) {
      const Elf64_Shdr& sh = sections_[i];
      if (sh.sh_type == SHT_REL) return fail("REL relocations are not supported"), false;
      // REL is refused wherever it appears, before its target is checked; RELA sections patching
      // sections left out of the module, such as .eh_frame, are skipped.
      if (sh.sh_type != SHT_RELA || sh.sh_info >= sections_.size() || !included(sh.sh_info)) continue;
      uint64_t base = offsets_[sh.sh_info];
      size_t count = sh.sh_size / sizeof(Elf64_Rela);
      for (size_t k = 0; k < count; ++k) {
        Elf64_Rela rela;
        if (!readAt(file_, sh.sh_offset + k * sizeof(Elf64_Rela), rela)) return fail("truncated relocations"), false;
        if (!relocate(base + rela.r_offset, rela)) return false;
      }
    }
    return true;
  }

  bool relocate(uint64_t at, const Elf64_Rela& rela) {
    uint32_t type = ELF64_R_TYPE(rela.r_info);
    size_t symIndex = ELF64_R_SYM(rela.r_info);
    if (symIndex >= symbols_.size()) return fail("relocation against a bad symbol"), false;
    const Elf64_Sym& sym = symbols_[symIndex];
    std::string name;
    int64_t addend = rela.r_addend;
    // Undefined and global references keep their names for the linker; a section symbol is treated
    // as local whatever its binding.
    bool global = ELF64_ST_BIND(sym.st_info) != STB_LOCAL && ELF64_ST_TYPE(sym.st_info) != STT_SECTION;
    if (sym.st_shndx == SHN_UNDEF || global) {
      name = symbolName(sym);
    } else {
      if (sym.st_shndx >= sections_.size() || offsets_[sym.st_shndx] == UINT64_MAX)
        return fail("relocation against a section that is not part of the module"), false;
      name = sectionDefName(sym.st_shndx);
      // The symbol's place in its section moves into the addend: a local at 0x40 in section 3 with
      // addend -4 becomes .sect.3 with addend 60.
      addend += int64_t(sym.st_value);
    }
    // Only R_X86_64_64 has an 8-byte field; both accepted 32-bit types are linked the same way, as
    // S - P.
    size_t width = type == R_X86_64_64 ? 8 : 4;
    if (type != R_X86_64_64 && type != R_X86_64_PC32 && type != R_X86_64_PLT32)
      return fail("unsupported relocation type " + std::to_string(type) + " against '" + name +
                  "' (only R_X86_64_PC32, R_X86_64_PLT32 and R_X86_64_64 can be linked; compile with -fPIE and without GOT references)"),
             false;
    // The field must lie wholly inside code_: a 4-byte field starting two bytes before its end is
    // refused.
    if (at + width > code_.size()) return fail("relocation outside its section"), false;
    if (width == 8) {
      // The field holds the addend and the linker adds the target to it; for 4-byte fields it adds
      // target minus field address, so PC32 with addend -4 ends relative to the field's end.
      std::memcpy(&code_[at], &addend, 8);
      absolute_.push_back({std::move(name), uint32_t(at)});
    } else {
      int32_t value = int32_t(addend);
      std::memcpy(&code_[at], &value, 4);
      relative_.push_back({std::move(name), uint32_t(at)});
    }
    return true;
  }

  struct Named {
    std::string name;
    uint32_t offset;
  };

  ModuleImage image() {
    ModuleImage out;
    out.code = code_;
    auto convert = [](const std::vector<Named>& in, std::vector<ModuleEntry>& to) {
      for (const Named& n : in) to.push_back({n.name, n.offset});
    };
    convert(defs_, out.symbols);
    convert(relative_, out.relative);
    convert(absolute_, out.absolute);
    return out;
  }

  std::string_view file_;
  std::string* error_;
  std::vector<Elf64_Shdr> sections_;
  std::vector<Elf64_Sym> symbols_;
  std::vector<uint64_t> offsets_;
  size_t shstr_ = 0, symtab_ = 0;
  uint64_t mainOffsetInSection_ = 0;
  std::string code_;
  std::vector<Named> defs_, relative_, absolute_;
};

}  // namespace

std::string moduleFromElf(std::string_view object, std::string* error) {
  // Cleared so fail() records the first failure of this call rather than keeping an older message.
  if (error) error->clear();
  return Converter(object, error).run();
}

}  // namespace qd
