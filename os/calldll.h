// The CallDLL cache: libraries by the name the program gives, each with its
// functions by name, loaded and resolved on first use and kept until clear().
//
// The bank module owns the cache and empties it in its destroy step, which runs before
// gxRuntime closes: libraries are unloaded while the runtime is still whole, as they would be
// if gxRuntime unloaded them itself when closing.
#pragma once

#include <string>

namespace qd {

// A CallDLL target on x86-64: pointers and sizes, a 32-bit result.
using CallDllFunction = int (*)(void* in, int inSize, void* out, int outSize);

// The function, or null when the library cannot be loaded (the library-name rule of
// os/libraries.h) or has no such function. Failures are not cached: a later call tries
// again.
CallDllFunction callDllFunction(const std::string& library, const std::string& function);
// Unloads every library and empties the cache.
void clearCallDllCache();

}  // namespace qd
