// Custom-type objects: reference counted, pooled per type, kept in one ordered list
// per type, with numbered handles.
#pragma once

#include <span>

#include "core/registry.h"

#include <cstddef>

#include "abi/records.h"
#include "strings.h"

namespace qd {

// The internals below as the basic module registers them, by signature.
std::span<const SymbolEntry> objectSymbols();

using abi::CustomType;
using abi::ObjHeader;

// The internal symbols compiled code calls (registered by the basic module).
ObjHeader* qdObjNew(CustomType* type);
void qdObjDelete(ObjHeader* obj);
void qdObjDeleteEach(CustomType* type);
void qdObjRelease(ObjHeader* obj);
void qdObjStore(ObjHeader** variable, ObjHeader* obj);
int qdObjCompare(ObjHeader* a, ObjHeader* b);
ObjHeader* qdObjNext(ObjHeader* obj);
ObjHeader* qdObjPrev(ObjHeader* obj);
ObjHeader* qdObjFirst(CustomType* type);
ObjHeader* qdObjLast(CustomType* type);
ObjHeader* qdObjInsBefore(ObjHeader* a, ObjHeader* b);
ObjHeader* qdObjInsAfter(ObjHeader* a, ObjHeader* b);
int qdObjEachFirst(ObjHeader** variable, CustomType* type);
int qdObjEachNext(ObjHeader** variable);
int qdObjEachFirst2(ObjHeader** variable, CustomType* type);
int qdObjEachNext2(ObjHeader** variable);
qdStr* qdObjToStr(ObjHeader* obj);
int qdObjToHandle(ObjHeader* obj);
ObjHeader* qdObjFromHandle(int handle, CustomType* type);
[[noreturn]] void qdNullObjEx();

// Releases what `count` slots of one element kind own: strings, object references.
void releaseSlots(abi::Slot* slots, size_t count, int kind);

// Basic module create and destroy steps: empty handle maps; delete every live object
// and return every block to the system.
void objectsReset();
void objectsReleaseAll();

}  // namespace qd
