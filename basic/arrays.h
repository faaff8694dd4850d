// Arrays and vectors: zero-filled blocks of 8-byte slots owned by the runtime.
#pragma once

#include <span>

#include "core/registry.h"

#include <cstddef>

#include "abi/records.h"

namespace qd {

// The internals below as the basic module registers them, by signature.
std::span<const SymbolEntry> arraySymbols();

// The internal symbols compiled code calls (registered by the basic module).
int qdDimArray(abi::ArrayRecord* array);
void qdUndimArray(abi::ArrayRecord* array);
[[noreturn]] void qdArrayBoundsEx();
abi::Slot* qdVecAlloc(const abi::VectorType* vector);
void qdVecFree(abi::Slot* storage, const abi::VectorType* vector);
[[noreturn]] void qdVecBoundsEx();

// Basic module destroy step: every block still allocated goes back to the system.
void slotBlocksFreeAll();

}  // namespace qd
