// What every host does before `execute`: read a module image, build the runtime's
// link map from the registry, and link.
#pragma once

#include <optional>
#include <string>

#include "linker.h"
#include "signature.h"
#include "host.h"

namespace qd {

// The link map: each registered signature's link name and address. Enumerating the
// registry to its end leaves the registry empty again.
SymbolMap runtimeSymbolMap(RuntimeService& service);

// Parses and links an image; on failure the result says which of the two failures it was.
LinkResult linkImage(const std::string& imageBytes, RuntimeService& service, const LinkOptions& options = {});

}  // namespace qd
