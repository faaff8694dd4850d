// The built-in assembler. One pass over the text encodes every instruction into its
// section's bytes, except jumps to symbols, which are kept aside with the byte position
// they go to. Jumps to labels of their own section start short and grow to the long form
// until every displacement fits (the same monotone relaxation GNU as does); then the
// sections are laid out (.text first, so __MAIN stays at offset 0), the jumps are written
// between the bytes and every symbol reference is resolved or becomes a relocation.
#include "x86_assembler.h"

#include <cstring>
#include <vector>

#include "abi/module_image.h"
#include "arena.h"
#include "name_table.h"
#include "text_lines.h"
#include "x86_encoder.h"

namespace qbc {
namespace {

using x86::Operand;
using x86::OperandKind;

// Relocations against the module's own data are written against this definition of
// the module's first byte; no program can spell the name.
constexpr std::string_view kBaseSymbol = ".base";

// Named first, so laid out first: .text, which holds __MAIN, begins the module.
constexpr std::string_view kStandardSections[] = {".text", ".data", ".bss"};

// Far beyond any program, and well inside the 32-bit offsets of the module image.
constexpr size_t kMaxSection = size_t(1) << 28;

// Besides letters, digits and '_', it accepts '.' and '$', so names such as ".L3" and directives
// like ".quad" each read as one word.
bool isIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '$';
}

// A decimal or 0x-hexadecimal integer, optionally negative; false unless all of `s` is one.
bool parseInteger(std::string_view s, int64_t& out) {
  // The sign is taken off first and applied at the end, so "-0x10" gives -16; a lone "-" or "+" is
  // left empty and fails.
  bool negative = !s.empty() && s[0] == '-';
  if (negative || (!s.empty() && s[0] == '+')) s.remove_prefix(1);
  if (s.empty()) return false;
  uint64_t v = 0;
  // "0x" with no digits has size 2, skips this branch and fails in the decimal loop on 'x'.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    // At most 16 hex digits, so no bits are shifted out; "0xFFFFFFFFFFFFFFFF" ends as -1 after the
    // conversion below.
    if (s.size() > 16) return false;
    for (char c : s) {
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v << 4 | uint64_t(d);
    }
  } else {
    for (char c : s) {
      // The limit is checked before multiplying, so v * 10 + 9 can never wrap; it stops short of
      // the top values of UINT64_MAX.
      if (c < '0' || c > '9' || v > (UINT64_MAX - 9) / 10) return false;
      v = v * 10 + uint64_t(c - '0');
    }
  }
  // Negation is done in unsigned arithmetic and then converted, so "-5" gives 0 - 5, which reads
  // back as -5.
  out = negative ? int64_t(0 - v) : int64_t(v);
  return true;
}

// Pieces of text from add() append bytes, jumps and fixups to the current section; finish() then
// relaxes every section's jumps and builds the image from all of that state.
class Assembler {
 public:
  explicit Assembler(std::string* error) : error_(error) {
    // The three standard sections get indices 0, 1 and 2 in the order of kStandardSections;
    // section() relies on that, and current_ = 0 starts the text in .text.
    for (std::string_view name : kStandardSections) sectionNamed(name);
    symbols_.reserve(1 << 12);
  }

  // Reads whole lines. False once it failed.
  bool add(std::string_view text) {
    // Once a line has failed, later pieces are not read, and the first error message stays as it
    // was.
    if (failed_) return false;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      // The line count runs across all pieces, so a message gives the line's place in the whole
      // text; line_ keeps the raw line for fail().
      ++lineNumber_;
      line_ = text.substr(start, end - start);
      // This sets failed_ and returns false in a single expression.
      if (!statement(trim(line_))) return !(failed_ = true);
      // A piece without a final newline still has its last line read whole, so a piece that ends
      // in the middle of a line is read as two lines.
      start = end + 1;
    }
    return true;
  }

  std::string finish() {
    if (failed_) return {};
    // relax() also fills each section's grown table, which addressOf() and image() index.
    for (Section& s : sections_) relax(s);
    return image();
  }

  // These are only capacity hints: about one byte of .text for every four characters of text, and
  // one name per 512 characters.
  void reserve(size_t textSize) {
    sections_[0].bytes.reserve(textSize / 4);
    byName_.reserve(textSize / 512);
  }

 private:
  // A symbol is created on its first mention (label, operand or .globl), so forward references
  // work; its place is kept as fixed bytes plus a count of jumps because jump sizes are known only
  // after relax().
  struct Symbol {
    std::string_view name;
    int section = -1;  // -1 while undefined
    uint32_t pos = 0;  // byte position in the section's fixed bytes
    uint32_t jumps = 0;  // jumps placed before it
    bool global = false;
  };
  // pos is the offset in the section's fixed bytes where the branch will be inserted; the bytes
  // themselves hold nothing for it.
  struct Jump {
    uint32_t pos;
    int32_t symbol;
    int8_t condition;  // -1 jmp
    bool longForm;
  };
  // pos and jumps locate the field as a Symbol's pair does, so growing jumps before it shift it
  // correctly.
  struct Fixup {
    uint32_t pos, jumps;
    int32_t symbol;
    int64_t addend;
    bool absolute;  // a 64-bit address, else a 32-bit distance from the field
  };
  struct Section {
    std::string name;
    std::string bytes;
    uint32_t align = 1;
    std::vector<Jump> jumps;
    std::vector<Fixup> fixups;
    // After sumJumps() it has one entry more than jumps: for short, long jmp, short it is {0, 2,
    // 7, 9}.
    std::vector<uint32_t> grown;  // grown[i]: bytes of the first i jumps
    uint32_t base = 0;
    // With base 0x100, pos 40 and jumpsBefore 2 in the table above, the address is 0x100 + 40 + 7.
    uint32_t addressOf(uint32_t pos, uint32_t jumpsBefore) const { return base + pos + grown[jumpsBefore]; }
  };

  // It returns false, so callers can write `return fail(...)`; the message quotes the current line
  // trimmed.
  bool fail(const std::string& why) {
    *error_ = "assembly line " + std::to_string(lineNumber_) + ": " + why + ": " + std::string(trim(line_));
    return false;
  }
  // A fault of the text as a whole, found once all of it is read.
  std::string failWhole(const std::string& why) {
    *error_ = "assembly: " + why;
    // The empty string is what image() and finish() return on failure.
    return {};
  }

  // ---- symbols and sections ----

  // A new symbol's name is copied into the assembler's own store, so that a piece of
  // text can be freed once it is read.
  int32_t symbol(std::string_view name) {
    // A name seen before gets its old index back, so each name has exactly one Symbol.
    int32_t index = byName_.find(name);
    if (index != NameTable::kMissing) return index;
    // byName_ is keyed by the arena copy, which stays put when symbols_ reallocates.
    char* kept = static_cast<char*>(names_.allocate(name.size(), 1));
    std::memcpy(kept, name.data(), name.size());
    index = int32_t(symbols_.size());
    symbols_.emplace_back();
    symbols_.back().name = std::string_view(kept, name.size());
    byName_.insert(symbols_.back().name, index);
    return index;
  }

  int sectionNamed(std::string_view name) {
    // The search is linear and new names are appended, so sections are laid out in the order they
    // were first named.
    for (size_t i = 0; i < sections_.size(); ++i)
      if (sections_[i].name == name) return int(i);
    sections_.emplace_back();
    sections_.back().name = name;
    return int(sections_.size() - 1);
  }

  Section& here() { return sections_[current_]; }

  bool define(std::string_view name) {
    // symbol() creates the entry if it is new, so a name first used as an operand becomes defined
    // here.
    Symbol& s = symbols_[symbol(name)];
    if (s.section >= 0) return fail("'" + std::string(name) + "' is already defined");
    s.section = current_;
    // The label takes the position reached before any later bytes or jumps, which is what
    // addressOf() expects.
    s.pos = uint32_t(here().bytes.size());
    s.jumps = uint32_t(here().jumps.size());
    return true;
  }

  // ---- statements ----

  bool statement(std::string_view line) {
    // Blank lines and lines starting with '#' are skipped.
    if (line.empty() || line[0] == '#') return true;
    size_t n = 0;
    while (n < line.size() && isIdentifierChar(line[n])) ++n;
    // "name:" defines a label; the rest of the line may hold a statement, as in ".L2: ret".
    if (n > 0 && n < line.size() && line[n] == ':') {
      if (!define(line.substr(0, n))) return false;
      line = trim(line.substr(n + 1));
      if (line.empty() || line[0] == '#') return true;
      n = 0;
      while (n < line.size() && isIdentifierChar(line[n])) ++n;
    }
    // For example, a line starting with '[' or with an operator.
    if (n == 0) return fail("a statement must start with a name");
    std::string_view word = line.substr(0, n), rest = trim(line.substr(n));
    // Words that start with '.' are directives; all others are instruction mnemonics.
    return word[0] == '.' ? directive(word, rest) : instruction(word, rest);
  }

  bool instruction(std::string_view mnemonic, std::string_view rest) {
    // A trailing '#' comment is cut off before the operands are split at commas.
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = trim(rest.substr(0, hash));
    Operand ops[3];
    int count = 0;
    while (!rest.empty()) {
      if (count == 3) return fail("too many operands");
      size_t comma = rest.find(',');
      if (!operand(trim(rest.substr(0, comma)), ops[count++])) return false;
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
      // A trailing comma, as in "mov rax,", is rejected rather than read as an empty operand.
      if (trim(rest).empty()) return fail("missing operand");
    }
    // A jump to a bare symbol is not encoded yet: its size depends on relaxation, so it is kept as
    // a Jump and no bytes are appended.
    if (count == 1 && ops[0].kind == OperandKind::Symbol && mnemonic[0] == 'j') {
      int condition = mnemonic == "jmp" ? -1 : x86::conditionCode(mnemonic.substr(1));
      if (mnemonic != "jmp" && condition < 0) return fail("unknown instruction");
      // The Jump record holds only a symbol, so "jmp .L1+4" cannot be represented.
      if (ops[0].value != 0) return fail("a jump target takes no offset");
      here().jumps.push_back(Jump{uint32_t(here().bytes.size()), ops[0].symbol, int8_t(condition), false});
      return true;
    }
    x86::Encoded e;
    std::string why;
    if (!x86::encode(mnemonic, ops, count, e, &why)) return fail(why);
    Section& s = here();
    // The encoder reports a symbol field (call rel32 or rip-relative); the fixup records its
    // offset together with the jumps placed so far in this section.
    if (e.fieldAt >= 0 && e.symbol >= 0)
      s.fixups.push_back(Fixup{uint32_t(s.bytes.size() + e.fieldAt), uint32_t(s.jumps.size()), e.symbol, e.addend, false});
    // The bytes include zero placeholders for any symbol field, which image() overwrites.
    s.bytes.append(reinterpret_cast<const char*>(e.bytes), e.length);
    return true;
  }

  bool operand(std::string_view text, Operand& out) {
    static constexpr std::pair<std::string_view, uint8_t> kSizes[] = {
        {"byte ptr", 1}, {"word ptr", 2}, {"dword ptr", 4}, {"qword ptr", 8}, {"xmmword ptr", 16}};
    uint8_t size = 0;
    // A size is recognised only as "<size> ptr" before the operand, as in "qword ptr [rbp-8]".
    size_t space = text.find(' ');  // registers, numbers and names have none
    if (space != std::string_view::npos && text.substr(space, 4) == " ptr")
      for (const auto& [prefix, bytes] : kSizes)
        if (text.substr(0, prefix.size()) == prefix) {
          size = bytes;
          text = trim(text.substr(prefix.size()));
          break;
        }
    if (!text.empty() && text[0] == '[') {
      if (text.back() != ']') return fail("a memory operand must end with ']'");
      // The brackets are stripped and the inside is parsed by memory().
      if (!memory(text.substr(1, text.size() - 2), out)) return false;
      out.size = size;
      return true;
    }
    // For example "dword ptr eax" fails.
    if (size) return fail("a size applies to memory operands only");
    if (text.empty()) return fail("missing operand");
    // Registers are tried before numbers and names, so a name spelled like a register is read as
    // that register.
    if (x86::parseRegister(text, out)) return true;
    out = Operand{};
    if (parseInteger(text, out.value)) {
      out.kind = OperandKind::Imm;
      return true;
    }
    return symbolPlusOffset(text, out);
  }

  // "name", "name+8" or "name-8".
  bool symbolPlusOffset(std::string_view text, Operand& out) {
    size_t n = 0;
    while (n < text.size() && isIdentifierChar(text[n])) ++n;
    // The name must be non-empty and must not start with a digit; "3x" fails.
    if (n == 0 || (text[0] >= '0' && text[0] <= '9')) return fail("bad operand '" + std::string(text) + "'");
    out.kind = OperandKind::Symbol;
    out.symbol = symbol(text.substr(0, n));
    out.value = 0;
    // Whatever follows the name must be a signed integer: "buf+8" gives offset 8 through
    // parseInteger("+8"), while "buf*2" fails.
    if (n < text.size() && !parseInteger(text.substr(n), out.value)) return fail("bad operand '" + std::string(text) + "'");
    return true;
  }

  // The inside of [...]: terms joined by + and -, each a register, register*scale, a
  // number or (after rip) a symbol.
  bool memory(std::string_view text, Operand& out) {
    // The operand starts again from a default Operand, so nothing from an earlier parse carries
    // over.
    out = Operand{};
    out.kind = OperandKind::Mem;
    text = trim(text);
    bool negative = false;
    while (!text.empty()) {
      // Scanning starts at index 1, so a leading sign stays with its own term: "rbp-8" splits into
      // "rbp" and "-8".
      size_t end = 1;
      while (end < text.size() && text[end] != '+' && text[end] != '-') ++end;
      std::string_view term = trim(text.substr(0, end));
      text = end < text.size() ? text.substr(end) : std::string_view{};
      // A sign applies only to its own term, and negative is reset after each term.
      if (!term.empty() && (term[0] == '+' || term[0] == '-')) {
        negative = term[0] == '-';
        term = trim(term.substr(1));
      }
      if (!memoryTerm(term, negative, out)) return false;
      negative = false;
    }
    // "[16]" alone fails, while "[rip+sym]" and "[rax*8]" pass.
    if (out.base < 0 && out.index < 0 && !out.rip) return fail("a memory operand needs a register");
    return true;
  }

  bool memoryTerm(std::string_view term, bool negative, Operand& out) {
    Operand reg;
    size_t star = term.find('*');
    std::string_view name = trim(term.substr(0, star));
    if (name == "rip") {
      // rip must be the first register and the only one, and it cannot be subtracted: "[rbx+rip]"
      // fails.
      if (negative || out.rip || out.base >= 0 || out.index >= 0) return fail("bad rip-relative operand");
      out.rip = true;
      return true;
    }
    if (x86::parseRegister(name, reg)) {
      // Only 64-bit general registers may address memory, and none may be subtracted.
      if (reg.kind != OperandKind::Reg || reg.size != 8 || negative) return fail("bad address register");
      int64_t scale = 1;
      if (star != std::string_view::npos && !parseInteger(trim(term.substr(star + 1)), scale)) return fail("bad scale");
      if (scale != 1 && scale != 2 && scale != 4 && scale != 8) return fail("bad scale");
      if (out.rip) return fail("rip takes no other register");
      // The first unscaled register becomes the base and any later or scaled one the index:
      // "[rax+rbx*4+8]" gives base rax, index rbx, scale 4, displacement 8.
      if (star == std::string_view::npos && out.base < 0) {
        out.base = reg.reg;
      } else if (out.index < 0 && reg.reg != 4) {
        out.index = reg.reg;
        out.scale = uint8_t(scale);
      } else {
        return fail("bad address registers");
      }
      return true;
    }
    int64_t v;
    if (parseInteger(term, v)) {
      // Numbers add into one displacement: "[rbp-8+4]" gives -4.
      out.value += negative ? -v : v;
      return true;
    }
    Operand sym;
    // A symbol is allowed only after rip, only once and not subtracted; its own offset is added to
    // the displacement.
    if (!out.rip || out.symbol >= 0 || negative || !symbolPlusOffset(term, sym)) return fail("bad memory operand");
    out.symbol = sym.symbol;
    out.value += sym.value;
    return true;
  }

  // ---- directives ----

  // Each directive with the handler that reads its arguments (`param` tells a width or
  // a variant); the ones that mean nothing in a module are read and ignored.
  struct Directive {
    std::string_view name;
    // It is a pointer to a member function, called on this object in directive().
    bool (Assembler::*handler)(std::string_view args, int param);
    int param;
  };

  bool directive(std::string_view name, std::string_view args) {
    static constexpr Directive kDirectives[] = {
        {".text", &Assembler::section, 0},     {".data", &Assembler::section, 1},    {".bss", &Assembler::section, 2},
        {".section", &Assembler::section, -1},  {".globl", &Assembler::globals, 0},   {".global", &Assembler::globals, 0},
        {".byte", &Assembler::values, 1},      {".short", &Assembler::values, 2},    {".value", &Assembler::values, 2},
        {".word", &Assembler::values, 2},      {".long", &Assembler::values, 4},     {".int", &Assembler::values, 4},
        {".quad", &Assembler::values, 8},      {".zero", &Assembler::zeros, 0},      {".skip", &Assembler::zeros, 0},
        {".ascii", &Assembler::text, 0},       {".asciz", &Assembler::text, 1},      {".string", &Assembler::text, 1},
        {".balign", &Assembler::align, 0},     {".p2align", &Assembler::align, 1},   {".intel_syntax", &Assembler::syntax, 0},
        {".type", &Assembler::ignored, 0},     {".size", &Assembler::ignored, 0},    {".file", &Assembler::ignored, 0},
        {".ident", &Assembler::ignored, 0},
    };
    // The table is scanned linearly, and the first entry with this name handles it.
    for (const Directive& d : kDirectives)
      if (d.name == name) return (this->*d.handler)(args, d.param);
    return fail("unknown directive");
  }

  // .text, .data, .bss (`which` 0, 1, 2) or .section NAME[, flags] (`which` -1).
  bool section(std::string_view args, int which) {
    // Only the name before the first comma counts; any flags after it are dropped.
    std::string_view name = which < 0 ? trim(args.substr(0, args.find(','))) : kStandardSections[which];
    if (name.empty()) return fail("a section needs a name");
    // Returning to a section that already exists continues appending to its bytes.
    current_ = sectionNamed(name);
    return true;
  }

  bool globals(std::string_view args, int) {
    while (!args.empty()) {
      size_t comma = args.find(',');
      std::string_view one = trim(args.substr(0, comma));
      if (one.empty()) return fail("missing name");
      // A name may be marked global before it is defined; the symbol is created if it is new.
      symbols_[symbol(one)].global = true;
      args = comma == std::string_view::npos ? std::string_view{} : args.substr(comma + 1);
    }
    return true;
  }

  bool zeros(std::string_view args, int) {
    int64_t n;
    if (!parseInteger(args, n) || n < 0) return fail("bad size");
    // The count is compared as an unsigned value against the room left below kMaxSection.
    if (uint64_t(n) > kMaxSection - here().bytes.size()) return fail("the section is too large");
    here().bytes.append(size_t(n), '\0');
    return true;
  }

  bool syntax(std::string_view args, int) {
    // Only ".intel_syntax noprefix" is accepted.
    return args == "noprefix" ? true : fail("only Intel syntax without prefixes is read");
  }

  bool ignored(std::string_view, int) { return true; }

  // It writes each comma-separated item as `width` bytes, little-endian.
  bool values(std::string_view args, int width) {
    Section& s = here();
    while (true) {
      size_t comma = args.find(',');
      std::string_view item = trim(args.substr(0, comma));
      int64_t v = 0;
      if (!parseInteger(item, v)) {
        Operand sym;
        // An item that is not an integer must be a symbol with an optional offset, and only an
        // 8-byte .quad can hold its address.
        if (!symbolPlusOffset(item, sym)) return false;
        if (width != 8) return fail("only .quad can hold an address");
        // An absolute fixup; the eight zero bytes written below are filled in by image().
        s.fixups.push_back(Fixup{uint32_t(s.bytes.size()), uint32_t(s.jumps.size()), sym.symbol, sym.value, true});
        v = 0;
      } else if (width < 8 && (v < -(int64_t(1) << (8 * width - 1)) || v >= (int64_t(1) << (8 * width)))) {
        return fail("value out of range");
      }
      for (int i = 0; i < width; ++i) s.bytes.push_back(char(uint64_t(v) >> (8 * i)));
      if (comma == std::string_view::npos) return true;
      args = args.substr(comma + 1);
    }
  }

  bool text(std::string_view args, int terminated) {
    // The whole argument must be one quoted text; its inner characters are read from index 1 to
    // the one before the closing quote.
    if (args.size() < 2 || args.front() != '"' || args.back() != '"') return fail("a quoted text is expected");
    std::string& out = here().bytes;
    for (size_t i = 1; i + 1 < args.size(); ++i) {
      char c = args[i];
      if (c == '"') return fail("a quote inside a text must be escaped");
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      // A backslash must be followed by a character before the closing quote.
      if (++i + 1 >= args.size()) return fail("a text ends in a lone backslash");
      c = args[i];
      if (c >= '0' && c <= '7') {
        int v = 0;
        // Up to three octal digits are read: "\101" gives 65; the loop leaves i one past the
        // digits, and the --i makes up for the outer loop's ++i.
        for (int k = 0; k < 3 && i + 1 < args.size() && args[i] >= '0' && args[i] <= '7'; ++k, ++i) v = v * 8 + (args[i] - '0');
        --i;
        out.push_back(char(v));
        continue;
      }
      static constexpr std::pair<char, char> kEscapes[] = {{'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'b', '\b'},
                                                           {'f', '\f'}, {'"', '"'},  {'\\', '\\'}};
      bool known = false;
      for (const auto& [letter, value] : kEscapes)
        if (c == letter) {
          out.push_back(value);
          known = true;
        }
      if (!known) return fail("unknown escape in a text");
    }
    // .asciz and .string (terminated 1) append a NUL byte; .ascii does not.
    if (terminated) out.push_back('\0');
    return true;
  }

  bool align(std::string_view args, int powerOfTwo) {
    size_t comma = args.find(',');
    int64_t n, fill = 0;
    if (!parseInteger(trim(args.substr(0, comma)), n)) return fail("bad alignment");
    if (comma != std::string_view::npos && !parseInteger(trim(args.substr(comma + 1)), fill)) return fail("bad fill");
    if (powerOfTwo) {
      // ".p2align 3" means 8; exponents stop at 12, which is 4096.
      if (n < 0 || n > 12) return fail("bad alignment");
      n = int64_t(1) << n;
    }
    // Powers of two only, up to 4096: "n & (n - 1)" is non-zero for 12, for example.
    if (n <= 0 || n > 4096 || (n & (n - 1))) return fail("bad alignment");
    Section& s = here();
    // After a jump of unknown size the padding would depend on the relaxation.
    if (!s.jumps.empty()) return fail("alignment after a jump is not supported");
    // Without an explicit fill, .text is padded with 0x90 (nop) and other sections with zero.
    if (s.name == ".text" && comma == std::string_view::npos) fill = 0x90;
    while (s.bytes.size() % size_t(n)) s.bytes.push_back(char(fill));
    // The section keeps its largest alignment, and image() aligns the section's base to it.
    if (uint32_t(n) > s.align) s.align = uint32_t(n);
    return true;
  }

  // ---- layout ----

  bool shortCandidate(const Section& s, const Jump& j) const {
    // Only targets defined in the same section and not global may start short; jumps to anything
    // else are long from the outset.
    const Symbol& target = symbols_[j.symbol];
    return target.section >= 0 && &sections_[target.section] == &s && !target.global;
  }

  // Sizes in bytes: short 2, long jmp 5, long conditional 6; they match the forms encodeBranch()
  // writes.
  static uint32_t jumpSize(const Jump& j) { return j.longForm ? (j.condition < 0 ? 5 : 6) : 2; }

  void sumJumps(Section& s) {
    s.grown.resize(s.jumps.size() + 1);
    s.grown[0] = 0;
    for (size_t i = 0; i < s.jumps.size(); ++i) s.grown[i + 1] = s.grown[i] + jumpSize(s.jumps[i]);
  }

  // Every jump starts short when its target can be reached by a short one and grows
  // while its displacement does not fit; growing only lengthens other displacements, so
  // this ends.
  void relax(Section& s) {
    // Jumps that cannot be short start long and never shrink, so every pass can only grow jumps.
    for (Jump& j : s.jumps) j.longForm = !shortCandidate(s, j);
    for (bool changed = true; changed;) {
      sumJumps(s);
      changed = false;
      for (size_t i = 0; i < s.jumps.size(); ++i) {
        Jump& j = s.jumps[i];
        if (j.longForm) continue;
        const Symbol& target = symbols_[j.symbol];
        // The displacement counts from the jump's end, and grown[i + 1] includes the jump's own
        // size: a short jump at pos 10 with none before gives 12; a target at pos 200 after one
        // short jump gives 202, and 190 forces the long form.
        int64_t from = int64_t(j.pos) + s.grown[i + 1];
        int64_t to = int64_t(target.pos) + s.grown[target.jumps];
        // Outside the range -128..127 of a rel8 field, the jump grows and the sizes are summed
        // again.
        if (to - from < -128 || to - from > 127) {
          j.longForm = true;
          changed = true;
        }
      }
    }
  }

  // The symbol must be defined, since its section index is used to find the section.
  uint32_t address(const Symbol& sym) const { return sections_[sym.section].addressOf(sym.pos, sym.jumps); }

  std::string image() {
    // .text first (it holds __MAIN), then the others in the order they were named.
    size_t total = 0;
    for (Section& s : sections_) {
      // The running total is rounded up to the section's alignment: 0x123 with align 16 becomes
      // 0x130.
      total = (total + s.align - 1) / s.align * s.align;
      s.base = uint32_t(total);
      // A section's size is its fixed bytes plus its jumps after relaxation.
      total += s.bytes.size() + s.grown.back();
      // The module must stay below 2^31 bytes, or the image fails.
      if (total > UINT32_MAX / 2) return failWhole("the module is too large");
    }
    code_.assign(total, '\0');
    for (const Section& s : sections_) {
      uint32_t from = 0, to = s.base;
      for (size_t i = 0; i < s.jumps.size(); ++i) {
        const Jump& j = s.jumps[i];
        // Fixed bytes up to the jump's position are copied first, then the branch is placed after
        // them.
        std::memcpy(&code_[to], s.bytes.data() + from, j.pos - from);
        to += j.pos - from;
        from = j.pos;
        x86::Encoded e;
        x86::encodeBranch(j.condition, j.longForm, e);
        std::memcpy(&code_[to], e.bytes, e.length);
        uint32_t end = to + e.length;
        const Symbol& target = symbols_[j.symbol];
        // A long jump's rel32 goes through relative() with addend -4, because the distance counts
        // from the end of the 4-byte field; an undefined target becomes a relocation there.
        if (j.longForm) relative(to + uint32_t(e.fieldAt), j.symbol, -4);
        else code_[to + uint32_t(e.fieldAt)] = char(int8_t(int64_t(address(target)) - end));
        to = end;
      }
      // The bytes after the last jump (or all of them, if there is no jump) are copied last.
      std::memcpy(&code_[to], s.bytes.data() + from, s.bytes.size() - from);
    }
    for (const Section& s : sections_)
      for (const Fixup& f : s.fixups) {
        uint32_t at = s.addressOf(f.pos, f.jumps);
        if (!f.absolute) {
          relative(at, f.symbol, f.addend);
        } else if (symbols_[f.symbol].section >= 0) {
          store64(at, int64_t(address(symbols_[f.symbol])) + f.addend);
          absolute_.push_back({kBaseSymbol, at});
          usesBase_ = true;
        } else {
          // For an undefined symbol the field holds only the addend, listed under the symbol's
          // name.
          store64(at, f.addend);
          absolute_.push_back({symbols_[f.symbol].name, at});
        }
      }

    const Symbol* main = nullptr;
    for (const Symbol& s : symbols_) {
      // Undefined ".L" labels are errors; other undefined names are left as relocations.
      if (s.section < 0 && s.name.substr(0, 2) == ".L") return failWhole("undefined label '" + std::string(s.name) + "'");
      if (s.name == "__MAIN") main = &s;
    }
    // __MAIN must be defined at address 0, which holds only if it is at the start of .text.
    if (!main || main->section < 0 || address(*main) != 0) return failWhole("__MAIN must begin the code");
    if (code_.empty()) return failWhole("the module has no code");
    qd::ModuleImage out;
    out.code = code_;
    // .base is emitted only if some absolute field refers to it.
    if (usesBase_) out.symbols.push_back({kBaseSymbol, 0});
    // A definition after the last byte names nothing a module can hold.
    for (const Symbol& s : symbols_)
      if (s.global && s.section >= 0 && address(s) < code_.size()) out.symbols.push_back({s.name, address(s)});
    out.relative = std::move(relative_);
    out.absolute = std::move(absolute_);
    return qd::writeModuleImage(out);
  }

  // A 32-bit field at `at` meaning symbol + addend - at.
  void relative(uint32_t at, int32_t symbolIndex, int64_t addend) {
    const Symbol& target = symbols_[symbolIndex];
    if (target.section >= 0) {
      // A defined target is resolved here: with the target at 0x200 and the field at 0x50, addend
      // -4 stores 0x1AC.
      store32(at, int64_t(address(target)) + addend - at);
    } else {
      store32(at, addend);
      // For an undefined target the field holds only the addend, and an entry records the name and
      // the field's position.
      relative_.push_back({target.name, at});
    }
  }

  void store32(uint32_t at, int64_t v) {
    // Only the low 32 bits are stored; the value is converted to int32_t first.
    int32_t w = int32_t(v);
    std::memcpy(&code_[at], &w, 4);
  }
  void store64(uint32_t at, int64_t v) { std::memcpy(&code_[at], &v, 8); }

  std::string* error_;
  std::vector<Section> sections_;
  int current_ = 0;
  std::vector<Symbol> symbols_;
  NameTable byName_{1 << 12};
  Arena names_;
  std::string_view line_;
  int lineNumber_ = 0;
  bool failed_ = false;
  std::string code_;
  std::vector<qd::ModuleEntry> relative_, absolute_;
  bool usesBase_ = false;
};

}  // namespace

std::string assembleBuiltIn(std::string_view text, std::string* error) {
  // The whole text goes in as one piece; add()'s result is not checked, because after a failure
  // finish() returns empty and copies the error.
  TextAssembler assembler;
  assembler.reserve(text.size());
  assembler.add(text);
  return assembler.finish(error);
}

struct TextAssembler::Impl {
  std::string error;
  // error is declared first, so it is constructed before the assembler keeps its address.
  Assembler assembler{&error};
};

TextAssembler::TextAssembler() : impl_(std::make_unique<Impl>()) {}
TextAssembler::~TextAssembler() = default;
void TextAssembler::reserve(size_t textSize) { impl_->assembler.reserve(textSize); }
bool TextAssembler::add(std::string_view lines) { return impl_->assembler.add(lines); }

std::string TextAssembler::finish(std::string* error) {
  std::string image = impl_->assembler.finish();
  *error = impl_->error;
  return image;
}

}  // namespace qbc
