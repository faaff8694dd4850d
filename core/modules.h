// The runtime modules, in registration and creation order.
#pragma once

#include <span>

#include "registry.h"

namespace qd {

struct RuntimeModule {
  const char* name;
  void (*link)(RegisterFn);
  bool (*create)();    // null: the module has no create step (the runtime commands)
  void (*destroy)();
  const char* createFailure;  // "Startup Error: " follows with this text; null: cannot fail
};

std::span<const RuntimeModule> runtimeModules();

}  // namespace qd
