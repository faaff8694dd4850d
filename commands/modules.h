// The hooks of every runtime module: each module's link function registers its
// commands, its create step opens what it needs, its destroy step frees what it holds.
// The commands of module M are in namespace qd::commands::M (qd::basic and qd::userlibs
// for the two modules of the language runtime).
#pragma once

#include "core/registry.h"

#define QD_MODULE_HOOKS(ns)     \
  namespace ns {                \
  void link(::qd::RegisterFn);  \
  bool create();                \
  void destroy();               \
  }

QD_MODULE_HOOKS(qd::basic)
QD_MODULE_HOOKS(qd::userlibs)
QD_MODULE_HOOKS(qd::commands::math)
QD_MODULE_HOOKS(qd::commands::string)
QD_MODULE_HOOKS(qd::commands::stream)
QD_MODULE_HOOKS(qd::commands::sockets)
QD_MODULE_HOOKS(qd::commands::filesystem)
QD_MODULE_HOOKS(qd::commands::bank)
QD_MODULE_HOOKS(qd::commands::graphics)
QD_MODULE_HOOKS(qd::commands::input)
QD_MODULE_HOOKS(qd::commands::audio)
QD_MODULE_HOOKS(qd::commands::multiplay)
QD_MODULE_HOOKS(qd::commands::quendel3d)

// The program and system modules register commands only.
namespace qd::commands::program {
void link(::qd::RegisterFn);
}
namespace qd::commands::system {
void link(::qd::RegisterFn);
}

#undef QD_MODULE_HOOKS
