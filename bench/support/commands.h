// Commands of the runtime library looked up by signature, as a host links them: for the
// benchmarks that call commands from C++ inside a run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "abi/host.h"

namespace qd::bench {

class CommandTable {
 public:
  // Reads the whole registry once.
  explicit CommandTable(RuntimeService& service) {
    while (const char* signature = service.nextSymbol())
      symbols_[signature] = reinterpret_cast<void*>(service.symbolValue(signature));
  }
  // The command registered under the exact signature; the benchmark ends with status 2
  // when there is none.
  template <class F>
  void bind(F& function, const char* signature) const {
    auto it = symbols_.find(signature);
    if (it == symbols_.end()) {
      std::fprintf(stderr, "no command %s\n", signature);
      std::exit(2);
    }
    function = reinterpret_cast<F>(it->second);
  }

 private:
  std::map<std::string, void*> symbols_;
};

}  // namespace qd::bench
