// Fuzz target of qbc. The input is the main file; every other path (an Include) is served
// a fixed small file, and the input is also read as a user-library declarations file.
// Whatever the bytes, the front end must report and return; a program it accepts must go
// through code generation and the built-in assembler, debug and release (with the release
// rewrites: tail calls and inlining), into a module.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codegen.h"
#include "commands.h"
#include "abi/module_image.h"
#include "frontend.h"
#include "inline_calls.h"
#include "ir.h"
#include "tail_calls.h"
#include "x86_assembler.h"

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
  if (diags.errorCount() > 0) return 0;
  text += qbc::ir::dump(program);
  for (bool debug : {true, false}) {
    qbc::CodegenOptions options;
    options.debug = debug;
    if (!debug) {
      qbc::eliminateTailCalls(program);
      qbc::inlineCalls(program);
    }
    std::string error;
    std::string image = qbc::assembleBuiltIn(qbc::generateAssembly(program, options), &error);
    if (image.empty() || !qd::parseModuleImage(image)) {
      std::fprintf(stderr, "an accepted program did not assemble: %s\n", error.c_str());
      std::abort();
    }
  }
  return 0;
}
