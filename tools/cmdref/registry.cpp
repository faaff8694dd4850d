// The registered commands, read from the runtime library itself through the export that
// lists each module's link table, so the reference cannot describe a command table of
// its own.
#include <dlfcn.h>

#include "reference.h"

namespace cmdref {
namespace {

using Sink = void (*)(const char* module, const char* signature, void* context);
using ListCommands = void (*)(Sink, void*);

// Every call to collect shares this one object, which holds the caller's map and module list. It
// also keeps the signature texts that failed to parse, each with its reason, so that
// registeredCommands can report them after the listing ends.
struct Listing {
  std::map<std::string, Registered>* commands;
  std::vector<std::string>* modules;
  std::vector<std::string> bad;
};

// Runs once for each registered signature. A module name is appended only when it differs from the
// last one appended, so a run of signatures from one module adds one entry. A module that comes
// back after another module is appended a second time.
void collect(const char* module, const char* text, void* context) {
  auto* listing = static_cast<Listing*>(context);
  if (listing->modules->empty() || listing->modules->back() != module) listing->modules->push_back(module);
  std::string why;
  std::optional<qd::Signature> sig = qd::parseSignature(text, &why);
  if (!sig) {
    listing->bad.push_back(std::string(text) + ": " + why);
    return;
  }
  // An internal signature is dropped here, after its module has already been recorded, so a module
  // with only internal commands still appears in the module order.
  if (sig->isInternal()) return;
  (*listing->commands)[lower(sig->name)] = Registered{module, *sig};
}

}  // namespace

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::map<std::string, Registered> registeredCommands(const std::string& libraryPath, std::vector<std::string>* modules,
                                                    std::string* error) {
  std::map<std::string, Registered> commands;
  void* library = dlopen(libraryPath.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!library) {
    *error = std::string("cannot load the runtime library: ") + dlerror();
    return commands;
  }
  auto list = reinterpret_cast<ListCommands>(dlsym(library, "runtimeListCommands"));
  if (!list) {
    *error = libraryPath + " exports no runtimeListCommands";
    return commands;
  }
  Listing listing{&commands, modules, {}};
  list(collect, &listing);
  // Only the first bad signature reaches the message. The commands read so far are still returned,
  // but main stops with status 2 on any nonempty error.
  if (!listing.bad.empty()) *error = "bad signature " + listing.bad.front();
  return commands;
}

}  // namespace cmdref
