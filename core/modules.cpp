// The one list of runtime modules. Link functions run in this order; modules with a
// create step are created in it and destroyed in reverse.
#include "modules.h"

#define QD_MODULE_HOOKS(name)            \
  void name##_link(qd::RegisterFn reg);  \
  bool name##_create();                  \
  void name##_destroy();

void runtime_link(qd::RegisterFn reg);
QD_MODULE_HOOKS(basic)
QD_MODULE_HOOKS(math)
QD_MODULE_HOOKS(string)
QD_MODULE_HOOKS(stream)
QD_MODULE_HOOKS(filesystem)
QD_MODULE_HOOKS(bank)
QD_MODULE_HOOKS(graphics)
QD_MODULE_HOOKS(input)
QD_MODULE_HOOKS(audio)
QD_MODULE_HOOKS(userlibs)

namespace qd {

#define QD_MODULE(name) #name, name##_link, name##_create, name##_destroy, #name "_create failed"

static const RuntimeModule kModules[] = {
    {"runtime", runtime_link, nullptr, nullptr, nullptr},
    {QD_MODULE(basic)},
    {QD_MODULE(math)},
    {QD_MODULE(string)},
    {QD_MODULE(stream)},
    {QD_MODULE(filesystem)},
    {QD_MODULE(bank)},
    {QD_MODULE(graphics)},
    {QD_MODULE(input)},
    {QD_MODULE(audio)},
    {"userlibs", userlibs_link, userlibs_create, userlibs_destroy, nullptr},
};

std::span<const RuntimeModule> runtimeModules() { return kModules; }

}  // namespace qd
