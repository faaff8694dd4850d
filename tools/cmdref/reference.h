// The command reference: what the runtime registers, joined with what docs/commands/
// says about it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "abi/signature.h"

namespace cmdref {

// One registered command, as the runtime library lists it.
struct Registered {
  std::string module;
  qd::Signature signature;
};

// One example of an entry: its code and, when the page shows it, the output it prints.
struct Example {
  std::string info;  // the fence's words after "basic": "" (runs) or "norun"
  std::string code, output;
};

// One "## Name" entry of a description file.
struct Description {
  std::string name;
  std::string text;                 // the sentences, as Markdown
  std::vector<std::string> errors;  // the messages, without quotes
  std::vector<std::string> related; // command names
  std::vector<Example> examples;
  int line = 0;
};

// One description file: docs/commands/<module>.md.
struct ModuleDoc {
  std::string module, title, intro, path;
  std::vector<Description> entries;
  // Files the examples of the page use ("basic file=NAME" fences): each example runs in a
  // folder that holds them.
  std::map<std::string, std::string> files;
};

// Every non-internal command of the runtime library, by lower-case name; a later signature
// of a name replaces an earlier one, as when a program is linked.
// *modules receives the module names in the runtime's link order.
std::map<std::string, Registered> registeredCommands(const std::string& libraryPath, std::vector<std::string>* modules,
                                                    std::string* error);

// Reads one description file; problems in its form are appended to *problems.
ModuleDoc readModuleDoc(const std::string& path, std::vector<std::string>* problems);

// The program's view of a signature: "LoadImage%(file$, frames = 1)".
std::string programSignature(const qd::Signature& s);

// Checks that every registered command has exactly one entry, in its module's file, and
// that every entry and related command is registered. Returns the problems, each naming
// the command.
std::vector<std::string> checkComplete(const std::map<std::string, Registered>& commands, const std::vector<ModuleDoc>& docs);

// Writes index.md, one <module>.md per module, reference.html and commands.tsv (what
// `qbc --describe` reads) into `folder`.
bool writeReference(const std::string& folder, const std::map<std::string, Registered>& commands,
                    const std::vector<ModuleDoc>& docs, std::string* error);

std::string lower(std::string s);

}  // namespace cmdref
