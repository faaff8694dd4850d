// Arrays and vectors. Every block of slots carries a small header linking it into one
// list, so that the destroy step can free whatever the program left allocated.
#include "arrays.h"

#include <climits>
#include <cstdlib>

#include "abi/internal_symbols.h"
#include "core/errors.h"
#include "core/registry.h"
#include "objects.h"

namespace qd {
namespace {

using abi::Slot;

struct alignas(16) BlockHeader {
  BlockHeader* next;
  BlockHeader* prev;
};
BlockHeader liveBlocks{&liveBlocks, &liveBlocks};

// Zero-filled slots; null when the memory cannot be had.
Slot* slotBlockNew(size_t count) {
  auto* block = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + count * sizeof(Slot)));
  if (!block) return nullptr;
  block->next = &liveBlocks;
  block->prev = liveBlocks.prev;
  liveBlocks.prev->next = block;
  liveBlocks.prev = block;
  return reinterpret_cast<Slot*>(block + 1);
}

void slotBlockFree(Slot* slots) {
  if (!slots) return;
  BlockHeader* block = reinterpret_cast<BlockHeader*>(slots) - 1;
  block->prev->next = block->next;
  block->next->prev = block->prev;
  std::free(block);
}

}  // namespace

int qdDimArray(abi::ArrayRecord* array) {
  // Products are 32-bit fields: a size beyond them cannot be indexed, so it is refused
  // instead of wrapping into a block smaller than the bounds say.
  long long total = 1;
  for (int d = 0; d < array->dimensions; ++d) {
    long long count = (long long)array->sizes[d] + 1;
    total *= count < 0 ? 0 : count;
    if (total > INT_MAX) raiseRuntimeError("Array too large");
    array->sizes[d] = int32_t(total);
  }
  Slot* data = slotBlockNew(size_t(total));
  if (!data) raiseRuntimeError("Array too large");
  array->data = data;
  return 0;
}

void qdUndimArray(abi::ArrayRecord* array) {
  if (!array->data) return;
  size_t total = array->dimensions > 0 ? size_t(array->sizes[array->dimensions - 1]) : 1;
  releaseSlots(array->data, total, array->elementKind);
  slotBlockFree(array->data);
  array->data = nullptr;
}

void qdArrayBoundsEx() { raiseRuntimeError("Array index out of bounds"); }

Slot* qdVecAlloc(const abi::VectorType* vector) {
  Slot* storage = slotBlockNew(vector->count > 0 ? size_t(vector->count) : 0);
  if (!storage) std::abort();  // out of memory ends the process, as every allocation does
  return storage;
}

void qdVecFree(Slot* storage, const abi::VectorType* vector) {
  if (!storage) return;
  releaseSlots(storage, vector->count > 0 ? size_t(vector->count) : 0, vector->elementType->kind);
  slotBlockFree(storage);
}

void qdVecBoundsEx() { raiseRuntimeError("Quendel array index out of bounds"); }

void slotBlocksFreeAll() {
  while (liveBlocks.next != &liveBlocks) slotBlockFree(reinterpret_cast<Slot*>(liveBlocks.next + 1));
}

// Registered by the basic module. The boundaries are instantiated here, next to the
// functions, so that each call inlines its function.
namespace {
const SymbolEntry kArraySymbols[] = {
    {abi::registeredName(abi::Internal::DimArray), QD_COMMAND(qdDimArray)},
    {abi::registeredName(abi::Internal::UndimArray), QD_COMMAND(qdUndimArray)},
    {abi::registeredName(abi::Internal::ArrayBoundsEx), QD_COMMAND(qdArrayBoundsEx)},
    {abi::registeredName(abi::Internal::VecAlloc), QD_COMMAND(qdVecAlloc)},
    {abi::registeredName(abi::Internal::VecFree), QD_COMMAND(qdVecFree)},
    {abi::registeredName(abi::Internal::VecBoundsEx), QD_COMMAND(qdVecBoundsEx)},
};
}  // namespace

std::span<const SymbolEntry> arraySymbols() { return kArraySymbols; }

}  // namespace qd
