// Custom-type objects. Each type descriptor, laid out by the compiler in the module,
// holds the heads of its used list (live objects, and deleted ones still referenced)
// and its free list; the heads are recognised by their null type. Objects come in
// blocks of 512 per type and go back to the free list when their last reference goes.
#include "objects.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "abi/internal_symbols.h"
#include "arrays.h"
#include "conversions.h"
#include "core/errors.h"
#include "core/registry.h"
#include "counters.h"

namespace qd {
namespace {

using abi::Slot;
using abi::TypeDesc;
using abi::VectorType;

constexpr int kBlockSize = 512;
constexpr const char* kObjectMissing = "Object does not exist";

std::unordered_map<int, ObjHeader*> handleObjects;  // the object's own header holds the reverse map
int lastHandle = 0;
std::vector<void*> objectBlocks;
std::vector<CustomType*> pooledTypes;  // types with at least one block, to reset at the end

Slot* slotsOf(ObjHeader* obj) { return reinterpret_cast<Slot*>(reinterpret_cast<char*>(obj) + abi::kObjectFieldsOffset); }
bool isHead(const ObjHeader* obj) { return obj->type == nullptr; }

void unlink(ObjHeader* obj) {
  obj->prev->next = obj->next;
  obj->next->prev = obj->prev;
}
void insertBefore(ObjHeader* obj, ObjHeader* before) {
  obj->next = before;
  obj->prev = before->prev;
  before->prev->next = obj;
  before->prev = obj;
}
size_t fieldCount(const CustomType* type) { return type->fieldCount > 0 ? size_t(type->fieldCount) : 0; }

void makeEmptyHead(ObjHeader& head) { head = {nullptr, &head, &head, nullptr, abi::kListHeadRefCount, 0}; }

// Notes in the descriptor whether any field owns something or is a vector.
void scanFields(CustomType* type) {
  int32_t flags = abi::kFieldsScanned;
  for (size_t i = 0; i < fieldCount(type); ++i) {
    int32_t kind = type->fieldTypes[i]->kind;
    if (kind == abi::kVector) flags |= abi::kHasVectorFields;
    if (kind == abi::kVector || kind == abi::kString || kind == abi::kCustom) flags |= abi::kHasOwningFields;
  }
  type->fieldFlags = flags;
}

void allocateBlock(CustomType* type) {
  if (!type->used.next) makeEmptyHead(type->used);  // a descriptor left all zero
  if (!type->free.next) makeEmptyHead(type->free);
  scanFields(type);
  size_t objectSize = sizeof(ObjHeader) + fieldCount(type) * sizeof(Slot);
  char* block = static_cast<char*>(std::calloc(kBlockSize, objectSize));
  if (!block) std::abort();  // out of memory ends the process, as every allocation does
  objectBlocks.push_back(block);
  if (type->free.next == &type->free && type->used.next == &type->used) pooledTypes.push_back(type);
  for (int i = 0; i < kBlockSize; ++i) insertBefore(reinterpret_cast<ObjHeader*>(block + i * objectSize), &type->free);
}

void releaseField(const TypeDesc* fieldType, Slot& slot) {
  switch (fieldType->kind) {
    case abi::kString: strRelease(slot.s); break;
    case abi::kCustom: qdObjRelease(slot.obj); break;
    case abi::kVector: {
      auto vector = reinterpret_cast<const VectorType*>(fieldType);
      qdVecFree(slot.vec, vector);
      break;
    }
    default: break;
  }
}

ObjHeader* liveFrom(ObjHeader* obj, bool forward) {
  for (; !isHead(obj); obj = forward ? obj->next : obj->prev)
    if (obj->fields) return obj;
  return nullptr;
}

ObjHeader* requireObject(ObjHeader* obj) {
  if (!obj) raiseRuntimeError(kObjectMissing);
  return obj;
}

// The text form, with the outermost object as root and a depth limit against cycles.
void appendText(std::string& out, ObjHeader* obj, ObjHeader* root, int depth) {
  if (!obj || !obj->fields) return void(out += "[NULL]");
  if (obj == root) return void(out += "[ROOT]");
  if (depth == 8) return void(out += "....");
  if (!root) root = obj;
  out += '[';
  CustomType* type = obj->type;
  for (int i = 0; i < type->fieldCount; ++i) {
    if (i) out += ',';
    const Slot& slot = obj->fields[i];
    switch (type->fieldTypes[i]->kind) {
      case abi::kInt: out += intToText(slot.i); break;
      case abi::kFloat: out += floatToText(slot.f); break;
      case abi::kString: out.append("\"").append(strView(slot.s)).append("\""); break;
      case abi::kCustom: appendText(out, slot.obj, root, depth + 1); break;
      default: out += "???"; break;
    }
  }
  out += ']';
}

}  // namespace

ObjHeader* qdObjNew(CustomType* type) {
  if (!type->free.next || type->free.next == &type->free) allocateBlock(type);
  ObjHeader* obj = type->free.next;
  unlink(obj);
  obj->type = type;
  obj->refCount = 1;
  obj->handle = 0;
  Slot* fields = slotsOf(obj);
  obj->fields = fields;
  std::memset(fields, 0, fieldCount(type) * sizeof(Slot));
  if (type->fieldFlags & abi::kHasVectorFields)
    for (int i = 0; i < type->fieldCount; ++i)
      if (type->fieldTypes[i]->kind == abi::kVector)
        fields[i].vec = qdVecAlloc(reinterpret_cast<const VectorType*>(type->fieldTypes[i]));
  insertBefore(obj, &type->used);
  ++basicCounters.liveObjects;
  ++basicCounters.unreleasedObjects;
  return obj;
}

void qdObjDelete(ObjHeader* obj) {
  if (!obj || !obj->fields) return;
  CustomType* type = obj->type;
  if (type->fieldFlags & abi::kHasOwningFields)
    for (int i = 0; i < type->fieldCount; ++i) releaseField(type->fieldTypes[i], obj->fields[i]);
  if (obj->handle) {
    handleObjects.erase(obj->handle);
    obj->handle = 0;
  }
  obj->fields = nullptr;
  --basicCounters.liveObjects;
  qdObjRelease(obj);
}

void qdObjDeleteEach(CustomType* type) {
  if (!type->used.next) return;
  ObjHeader* obj = type->used.next;
  while (!isHead(obj)) {
    if (!obj->fields) {
      obj = obj->next;
      continue;
    }
    // Deleting releases the object's references, which may free other deleted objects
    // of this list; holding this one keeps it linked until its successor is known.
    ++obj->refCount;
    qdObjDelete(obj);
    ObjHeader* next = obj->next;
    qdObjRelease(obj);
    obj = next;
  }
}

void qdObjRelease(ObjHeader* obj) {
  if (!obj || obj->refCount <= 0) return;  // a free object holds no references to drop
  if (--obj->refCount > 0) return;
  unlink(obj);
  insertBefore(obj, &obj->type->free);
  --basicCounters.unreleasedObjects;
}

void qdObjStore(ObjHeader** variable, ObjHeader* obj) {
  if (obj) ++obj->refCount;
  qdObjRelease(*variable);
  *variable = obj;
}

int qdObjCompare(ObjHeader* a, ObjHeader* b) {
  return (a ? a->fields : nullptr) == (b ? b->fields : nullptr) ? 0 : 1;
}

ObjHeader* qdObjNext(ObjHeader* obj) { return liveFrom(requireObject(obj)->next, true); }
ObjHeader* qdObjPrev(ObjHeader* obj) { return liveFrom(requireObject(obj)->prev, false); }
ObjHeader* qdObjFirst(CustomType* type) { return type->used.next ? liveFrom(type->used.next, true) : nullptr; }
ObjHeader* qdObjLast(CustomType* type) { return type->used.prev ? liveFrom(type->used.prev, false) : nullptr; }

ObjHeader* qdObjInsBefore(ObjHeader* a, ObjHeader* b) {
  requireObject(a);
  requireObject(b);
  if (a != b) {
    unlink(a);
    insertBefore(a, b);
  }
  return a;
}

ObjHeader* qdObjInsAfter(ObjHeader* a, ObjHeader* b) {
  requireObject(a);
  requireObject(b);
  if (a != b) {
    unlink(a);
    insertBefore(a, b->next);
  }
  return a;
}

int qdObjEachFirst(ObjHeader** variable, CustomType* type) {
  ObjHeader* obj = qdObjFirst(type);
  qdObjStore(variable, obj);
  return obj != nullptr;
}

int qdObjEachNext(ObjHeader** variable) {
  // A loop body that set the variable to Null ends the loop.
  ObjHeader* obj = *variable ? liveFrom((*variable)->next, true) : nullptr;
  qdObjStore(variable, obj);
  return obj != nullptr;
}

int qdObjEachFirst2(ObjHeader** variable, CustomType* type) {
  *variable = qdObjFirst(type);
  return *variable != nullptr;
}

int qdObjEachNext2(ObjHeader** variable) {
  *variable = *variable ? liveFrom((*variable)->next, true) : nullptr;
  return *variable != nullptr;
}

qdStr* qdObjToStr(ObjHeader* obj) {
  std::string text;
  appendText(text, obj, nullptr, 0);
  return strNew(text);
}

int qdObjToHandle(ObjHeader* obj) {
  if (!obj || !obj->fields) return 0;
  if (!obj->handle) {
    obj->handle = ++lastHandle;
    handleObjects[obj->handle] = obj;
  }
  return obj->handle;
}

ObjHeader* qdObjFromHandle(int handle, CustomType* type) {
  auto it = handleObjects.find(handle);
  return it != handleObjects.end() && it->second->type == type ? it->second : nullptr;
}

void qdNullObjEx() { raiseRuntimeError(kObjectMissing); }

void releaseSlots(abi::Slot* slots, size_t count, int kind) {
  if (kind == abi::kString)
    for (size_t i = 0; i < count; ++i) strRelease(slots[i].s);
  else if (kind == abi::kCustom)
    for (size_t i = 0; i < count; ++i) qdObjRelease(slots[i].obj);
}

void objectsReset() {
  handleObjects.clear();
  lastHandle = 0;
}

void objectsReleaseAll() {
  // Delete every live object first (their strings and vectors go back), then forget the
  // lists: the descriptors belong to a module that is about to be unloaded.
  std::vector<ObjHeader*> live;
  for (CustomType* type : pooledTypes)
    for (ObjHeader* obj = type->used.next; !isHead(obj); obj = obj->next)
      if (obj->fields) live.push_back(obj);
  for (ObjHeader* obj : live) qdObjDelete(obj);
  for (CustomType* type : pooledTypes) {
    makeEmptyHead(type->used);
    makeEmptyHead(type->free);
  }
  pooledTypes.clear();
  for (void* block : objectBlocks) std::free(block);
  objectBlocks.clear();
  handleObjects.clear();
}

// Registered by the basic module. The boundaries are instantiated here, next to the
// functions, so that each call inlines its function.
namespace {
const SymbolEntry kObjectSymbols[] = {
    {abi::registeredName(abi::Internal::ObjNew), QD_COMMAND(qdObjNew)},
    {abi::registeredName(abi::Internal::ObjDelete), QD_COMMAND(qdObjDelete)},
    {abi::registeredName(abi::Internal::ObjDeleteEach), QD_COMMAND(qdObjDeleteEach)},
    {abi::registeredName(abi::Internal::ObjRelease), QD_COMMAND(qdObjRelease)},
    {abi::registeredName(abi::Internal::ObjStore), QD_COMMAND(qdObjStore)},
    {abi::registeredName(abi::Internal::ObjCompare), QD_COMMAND(qdObjCompare)},
    {abi::registeredName(abi::Internal::ObjNext), QD_COMMAND(qdObjNext)},
    {abi::registeredName(abi::Internal::ObjPrev), QD_COMMAND(qdObjPrev)},
    {abi::registeredName(abi::Internal::ObjFirst), QD_COMMAND(qdObjFirst)},
    {abi::registeredName(abi::Internal::ObjLast), QD_COMMAND(qdObjLast)},
    {abi::registeredName(abi::Internal::ObjInsBefore), QD_COMMAND(qdObjInsBefore)},
    {abi::registeredName(abi::Internal::ObjInsAfter), QD_COMMAND(qdObjInsAfter)},
    {abi::registeredName(abi::Internal::ObjEachFirst), QD_COMMAND(qdObjEachFirst)},
    {abi::registeredName(abi::Internal::ObjEachNext), QD_COMMAND(qdObjEachNext)},
    {abi::registeredName(abi::Internal::ObjEachFirst2), QD_COMMAND(qdObjEachFirst2)},
    {abi::registeredName(abi::Internal::ObjEachNext2), QD_COMMAND(qdObjEachNext2)},
    {abi::registeredName(abi::Internal::ObjToStr), QD_COMMAND(qdObjToStr)},
    {abi::registeredName(abi::Internal::ObjToHandle), QD_COMMAND(qdObjToHandle)},
    {abi::registeredName(abi::Internal::ObjFromHandle), QD_COMMAND(qdObjFromHandle)},
    {abi::registeredName(abi::Internal::NullObjEx), QD_COMMAND(qdNullObjEx)},
};
}  // namespace

std::span<const SymbolEntry> objectSymbols() { return kObjectSymbols; }

}  // namespace qd
