// The symbol registry, filled from the link functions of the module table.
#include "registry.h"

#include "modules.h"

namespace qd {
SymbolRegistry* SymbolRegistry::filling_ = nullptr;

// A repeated signature replaces the earlier address.
void SymbolRegistry::store(const char* signature, void* address) { filling_->entries_[signature] = address; }

const char* SymbolRegistry::next(std::span<const RuntimeModule> modules) {
  if (entries_.empty()) {
    filling_ = this;
    for (const RuntimeModule& module : modules) module.link(store);
    filling_ = nullptr;
    cursor_ = entries_.begin();
  }
  if (cursor_ == entries_.end()) {
    clear();
    return nullptr;
  }
  return (cursor_++)->first.c_str();
}

intptr_t SymbolRegistry::value(const char* signature) const {
  auto it = entries_.find(signature);
  return it == entries_.end() ? -1 : reinterpret_cast<intptr_t>(it->second);
}

void SymbolRegistry::clear() {
  entries_.clear();
  cursor_ = entries_.end();
}

}  // namespace qd
