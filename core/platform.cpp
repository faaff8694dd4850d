// The platform table of the run in progress.
#include "platform.h"

namespace qd {
namespace {

const PlatformImports* installed = nullptr;

}  // namespace

const PlatformImports* platform() { return installed; }
void installPlatform(const PlatformImports* imports) { installed = imports; }

}  // namespace qd
