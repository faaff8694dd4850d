// mkmodule: builds a module image from an x86-64 ELF relocatable object, and
// optionally an executable (the launcher with the image appended).
//
//   mkmodule OBJECT -o MODULE.qdm
//   mkmodule OBJECT --exe LAUNCHER -o PROGRAM
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "abi/host_link.h"
#include "abi/module_image.h"
#include "abi/elf_module.h"
#include "os/files.h"

namespace {

// Status 2 means bad usage, while status 1 below means a failure to read, convert or write.
int usage() {
  std::fprintf(stderr, "usage: mkmodule OBJECT [--exe LAUNCHER] -o OUTPUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const char* input = nullptr;
  const char* output = nullptr;
  const char* launcher = nullptr;
  // -o and --exe each take the next argument, and the first argument without a leading dash is the
  // object. Anything else goes to usage, including a second object, an unknown option, or a -o or
  // --exe with nothing after it.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "-o") && i + 1 < argc) output = argv[++i];
    else if (!std::strcmp(argv[i], "--exe") && i + 1 < argc) launcher = argv[++i];
    else if (!input && argv[i][0] != '-') input = argv[i];
    else return usage();
  }
  if (!input || !output) return usage();

  std::string object;
  if (!qd::readWholeFile(input, object)) {
    std::fprintf(stderr, "mkmodule: cannot read %s\n", input);
    return 1;
  }
  std::string error;
  std::string image = qd::moduleFromElf(object, &error);
  // An empty image means the conversion failed, with the reason in error.
  if (image.empty()) {
    std::fprintf(stderr, "mkmodule: %s: %s\n", input, error.c_str());
    return 1;
  }

  std::string bytes;
  if (launcher) {
    std::string exe;
    if (!qd::readWholeFile(launcher, exe)) {
      std::fprintf(stderr, "mkmodule: cannot read %s\n", launcher);
      return 1;
    }
    // The executable is the launcher's bytes, then the image, then a trailer made from the image's
    // size.
    bytes = exe + image + qd::makeTrailer(image.size());
  } else {
    bytes = std::move(image);
  }
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "mkmodule: cannot write %s\n", output);
    return 1;
  }
  // Only the launcher form is given mode 0755, so that it can be run directly.
  if (launcher) chmod(output, 0755);
  return 0;
}
