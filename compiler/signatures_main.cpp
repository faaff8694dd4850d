// qbc_signatures LIBRARY: saves the signatures of the runtime library's registry where the
// compiler looks for them first (runtime_library.h). Run by the build after the library.
#include <cstdio>
#include <string>

#include "runtime_library.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: qbc_signatures LIBRARY\n", stderr);
    return 2;
  }
  std::string library = argv[1], error;
  std::optional<std::vector<std::string>> signatures = qbc::runtimeSignatures(library, &error);
  if (!signatures) {
    std::fprintf(stderr, "qbc_signatures: %s\n", error.c_str());
    return 1;
  }
  std::string path = qbc::signaturesFileOf(library);
  if (!qbc::saveSignatures(*signatures, path)) {
    std::fprintf(stderr, "qbc_signatures: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
