// The commands a program may call, read from the runtime's signature strings. The compiler
// keeps no list of its own: the table is built from whatever the runtime registers.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "abi/signature.h"

namespace qbc {

struct CommandEntry {
  std::string signature;  // as registered
  qd::Signature parsed;
};

class CommandTable {
 public:
  // Builds the table from registered signatures. Internal symbols (leading '_') are not
  // commands and are skipped; a later signature of the same name replaces an earlier one,
  // as in the linker. Signatures that break the grammar are listed in *bad.
  static CommandTable fromSignatures(const std::vector<std::string>& signatures, std::vector<std::string>* bad = nullptr);

  // Looks a command up by its name in any case; nullptr when there is none.
  const CommandEntry* find(const std::string& name) const;

 private:
  std::unordered_map<std::string, CommandEntry> byName_;  // lower-case name
};

}  // namespace qbc
