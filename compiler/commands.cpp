// Command table built from the runtime's registered signatures.
#include "commands.h"

#include "names.h"

namespace qbc {

// The key is the lower-cased name, so signatures whose names differ only in case count as one
// command and the later one replaces the earlier.
CommandTable CommandTable::fromSignatures(const std::vector<std::string>& signatures, std::vector<std::string>* bad) {
  CommandTable table;
  for (const std::string& text : signatures) {
    auto sig = qd::parseSignature(text);
    if (!sig) {
      if (bad) bad->push_back(text);
      continue;
    }
    if (sig->isInternal()) continue;
    std::string key = lowerName(sig->name);
    table.byName_[key] = CommandEntry{text, std::move(*sig)};
  }
  return table;
}

const CommandEntry* CommandTable::find(const std::string& name) const {
  auto it = byName_.find(lowerName(name));
  // The pointer refers into the table's own map, so it is valid only while the table lives.
  return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace qbc
