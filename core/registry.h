// The symbol registry: every command and internal symbol, by signature.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>


namespace qd {

struct RuntimeModule;
using RegisterFn = void (*)(const char* signature, void* address);

struct SymbolEntry {
  const char* signature;
  void* address;
};

// Every module's link function ends by handing its table to this.
inline void registerTable(RegisterFn reg, std::span<const SymbolEntry> table) {
  for (const SymbolEntry& e : table) reg(e.signature, e.address);
}

class SymbolRegistry {
 public:
  // The next signature, filling the registry from every module's link function on the
  // first call; null (and the registry emptied) once all have been returned.
  const char* next(std::span<const RuntimeModule> modules);
  intptr_t value(const char* signature) const;  // -1 when absent
  void clear();

 private:
  static void store(const char* signature, void* address);
  static SymbolRegistry* filling_;
  std::map<std::string, void*> entries_;
  std::map<std::string, void*>::const_iterator cursor_;
};

}  // namespace qd
