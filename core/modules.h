// A runtime module: its link, create and destroy steps. The list of modules is handed
// to the runtime service by the runtime library's assembly.
#pragma once

#include "registry.h"

namespace qd {

struct RuntimeModule {
  const char* name;
  void (*link)(RegisterFn);
  bool (*create)();    // null: the module has no create step (program, system)
  void (*destroy)();
  const char* createFailure;  // "Startup Error: " follows with this text; null: cannot fail
};

}  // namespace qd
