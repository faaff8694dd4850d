// Fuzz target of the qbc front end. The input is the main file; every other path (an
// Include) is served a fixed small file, and the input is also read as a user-library
// declarations file. Whatever the bytes, the front end must report and return.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commands.h"
#include "frontend.h"
#include "ir.h"

namespace {

const qbc::CommandTable& commands() {
  static const qbc::CommandTable table = qbc::CommandTable::fromSignatures({
      "End", "%MilliSecs", "AppTitle$title$close_prompt=\"\"", "DebugLog$text", "#Sin#degrees",
      "$Mid$string%start%count=-1", "%Rand%from%to=1", "#Rnd#from#to=0", "Graphics%width%height%depth=0%mode=0",
      "%CreateBrush#red=255#green=255#blue=255", "Text%x%y$text%centre_x=0%centre_y=0", "Print$string=\"\"",
  });
  return table;
}

const char kInclude[] =
    "Type Item\n Field x#, name$, link.Item, v%[3]\nEnd Type\n"
    "Global count = 0\nConst LIMIT = 10\n"
    "Function twice#(a#, b = 2)\n Return a * b\nEnd Function\n"
    ".items\nData 1, 2.5, \"three\"\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string source(reinterpret_cast<const char*>(data), size);
  qbc::Diagnostics diags;
  qbc::FrontEndInput input;
  input.mainPath = "main.bas";
  input.load = [&](const std::string& path) -> std::optional<std::string> {
    if (path == "main.bas" || path == "main.decls") return source;
    if (path == "missing.bas") return std::nullopt;
    return std::string(kInclude);
  };
  input.commands = &commands();
  input.declarationFiles = {"main.decls"};
  qbc::ir::Program program = qbc::runFrontEnd(input, diags);
  std::string text = diags.format();
  if (diags.errorCount() == 0) text += qbc::ir::dump(program);
  return 0;
}
