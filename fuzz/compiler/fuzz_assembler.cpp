// Fuzz target of the built-in assembler: any bytes as assembly text must give a module
// image the module reader accepts, or an error; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "abi/module_image.h"
#include "x86_assembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::string image = qbc::assembleBuiltIn(text, &error);
  if (image.empty() ? error.empty() : !qd::parseModuleImage(image)) {
    std::fprintf(stderr, "the assembler gave %s\n", image.empty() ? "no image and no error" : "a malformed image");
    std::abort();
  }
  return 0;
}
