// The runtime library's assembly: the one list of runtime modules, the platform they
// run on, and the entry that hosts call. Link functions run in the list's order;
// modules with a create step are created in it and destroyed in reverse.
#include "core/run.h"
#include "gx/platform_imports.h"
#include "modules.h"

namespace qd {
namespace {

#define QD_MODULE(name, ns) #name, ns::link, ns::create, ns::destroy, #name "_create failed"

const RuntimeModule kModules[] = {
    {"program", commands::program::link, nullptr, nullptr, nullptr},
    {"system", commands::system::link, nullptr, nullptr, nullptr},
    {QD_MODULE(basic, basic)},
    {QD_MODULE(math, commands::math)},
    {QD_MODULE(string, commands::string)},
    {QD_MODULE(stream, commands::stream)},
    {QD_MODULE(sockets, commands::sockets)},
    {QD_MODULE(filesystem, commands::filesystem)},
    {QD_MODULE(bank, commands::bank)},
    {QD_MODULE(graphics, commands::graphics)},
    {QD_MODULE(input, commands::input)},
    {QD_MODULE(audio, commands::audio)},
    {QD_MODULE(multiplay, commands::multiplay)},
    {QD_MODULE(quendel3d, commands::quendel3d)},
    {"userlibs", userlibs::link, userlibs::create, userlibs::destroy, nullptr},
};

// The module whose link function is running, for runtimeListCommands' registrar: a link
// function hands over signatures only.
const char* listingModule = nullptr;
void (*listingSink)(const char*, const char*, void*) = nullptr;
void* listingContext = nullptr;

void listOne(const char* signature, void*) { listingSink(listingModule, signature, listingContext); }

}  // namespace
}  // namespace qd

extern "C" __attribute__((visibility("default"))) RuntimeService* runtimeGetRuntime() {
  return qd::runtimeService(qd::kModules, gxPlatformImports());
}

// Every registered signature with the name of the module that registers it, in link order:
// what the command reference is generated from. Creates nothing and runs no command.
extern "C" __attribute__((visibility("default"))) void runtimeListCommands(
    void (*sink)(const char* module, const char* signature, void* context), void* context) {
  qd::listingSink = sink;
  qd::listingContext = context;
  for (const qd::RuntimeModule& module : qd::kModules) {
    qd::listingModule = module.name;
    module.link(qd::listOne);
  }
  qd::listingSink = nullptr;
}
