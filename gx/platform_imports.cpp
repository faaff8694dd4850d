// core's import table over gxRuntime. Reports made when no gxRuntime exists (a failed
// start) go nowhere, as they did when core asked gxRuntime itself.
#include "platform_imports.h"

#include "gxruntime.h"
#include "message_box.h"

namespace {

template <class F>
void withRuntime(F f) {
  if (gxRuntime* rt = gxRuntime::instance()) f(*rt);
}

const qd::PlatformImports kImports = {
    .open = [](const char* commandLine, Debugger* debugger) { return gxRuntime::create(commandLine, debugger) != nullptr; },
    .close = [] { withRuntime([](gxRuntime& rt) { rt.close(); }); },
    .idle = [] { return gxRuntime::instance()->idle(); },
    .reportError = [](const char* text) { withRuntime([text](gxRuntime& rt) { rt.reportError(text); }); },
    .reportMessage = [](const char* text) { withRuntime([text](gxRuntime& rt) { rt.reportMessage(text); }); },
    .log = [](const char* text) { withRuntime([text](gxRuntime& rt) { rt.log(text); }); },
    .messageBox = qd::showMessageBox,
    .post =
        [](qd::PlatformRequest request) {
          static constexpr gxRuntime::Request kRequests[] = {gxRuntime::Request::Pause, gxRuntime::Request::Resume,
                                                             gxRuntime::Request::End};
          gxRuntime::postRequest(kRequests[int(request)]);
        },
};

}  // namespace

const qd::PlatformImports& gxPlatformImports() { return kImports; }
