// Shared fixture of the front-end tests: a small command table made of real registered
// signatures, and a helper that runs the whole front end on files held in memory.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "commands.h"
#include "frontend.h"
#include "ir.h"

namespace qbc::test {

inline const CommandTable& commandTable() {
  static const CommandTable table = CommandTable::fromSignatures({
      "End", "Stop", "%MilliSecs", "AppTitle$title$close_prompt=\"\"", "DebugLog$text", "RuntimeStats",
      "Delay%millisecs", "#Sin#degrees", "$Mid$string%start%count=-1", "%Rand%from%to=1", "#Rnd#from#to=0",
      "Graphics%width%height%depth=0%mode=0", "%CreateBrush#red=255#green=255#blue=255",
      "%LoadFont$fontname%height=12%bold=0%italic=0%underline=0", "$Left$string%count", "%Len$string",
      "$Chr%ascii", "Cls", "Color%red%green%blue", "Text%x%y$text%centre_x=0%centre_y=0", "Print$string=\"\"",
      "Flip%vwait=1", "$Upper$string", "_qdStrConcat",
  });
  return table;
}

struct Compiled {
  std::string errors;  // formatted diagnostics, "" when the program is correct
  std::string ir;      // IR dump (also made when there are errors)
  size_t errorCount = 0;
  std::vector<std::string> texts;  // the non-empty string constants the module would hold
};

// Compiles "main.bas" from `files` (other entries are includes and declarations files).
inline Compiled compile(const std::map<std::string, std::string>& files, std::vector<std::string> declarations = {}) {
  Diagnostics diags;
  FrontEndInput input;
  input.mainPath = "main.bas";
  input.load = [&](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  input.commands = &commandTable();
  input.declarationFiles = std::move(declarations);
  ir::Program program = runFrontEnd(input, diags);
  Compiled out;
  out.errors = diags.format();
  out.errorCount = diags.errorCount();
  if (out.errorCount == 0) out.ir = ir::dump(program);
  for (const std::string& text : program.strings)
    if (!text.empty()) out.texts.push_back(text);
  return out;
}

inline Compiled compile(const std::string& source) { return compile(std::map<std::string, std::string>{{"main.bas", source}}); }

}  // namespace qbc::test
