// Records shared by compiled code and the runtime, in their x86-64 layout.
//
// Every field, array element, vector element and user-library slot is 8 bytes; an
// integer or float uses its low 4 bytes. Pointers are 8 bytes. The compiler emits
// these records with the same offsets, which the static checks below pin down.
#pragma once

#include <cstddef>
#include <cstdint>

struct qdStr;

namespace qd::abi {

// Kinds of type descriptors.
enum TypeKind : int32_t { kInt = 1, kFloat = 2, kString = 3, kCString = 4, kCustom = 5, kVector = 6 };

struct CustomType;

// One 8-byte slot: a field, an array element or a vector element.
union Slot {
  int32_t i;
  float f;
  qdStr* s;
  const char* cstr;
  struct ObjHeader* obj;
  Slot* vec;  // a vector field: its element block
  uint64_t raw;
};

// Integer, float, string and text descriptors: just the kind.
struct TypeDesc {
  int32_t kind;
};

// A vector's descriptor: kind 6, element count, element type.
struct VectorType {
  int32_t kind;
  int32_t count;
  const TypeDesc* elementType;
};

// Object header, followed by the object's field slots. The list heads inside a
// custom-type descriptor have the same shape with null fields and type and a count of
// kListHeadRefCount.
struct ObjHeader {
  Slot* fields;  // null once deleted
  ObjHeader* next;
  ObjHeader* prev;
  CustomType* type;
  int32_t refCount;
  int32_t handle;  // the object's handle once it has one, else 0 (the runtime's own word)
};

// The reference count of a list head: never a live object's, so no release frees it.
inline constexpr int32_t kListHeadRefCount = -1;

// What the runtime notes in a custom type's descriptor when it first allocates objects
// of the type, so that creating and deleting need not look at every field.
enum FieldFlags : int32_t { kFieldsScanned = 1, kHasVectorFields = 2, kHasOwningFields = 4 };

// A custom type's descriptor, followed in memory by fieldCount field-type pointers.
struct CustomType {
  int32_t kind;  // kCustom
  int32_t fieldFlags;  // the runtime's own summary of the field kinds (FieldFlags); emitted as 0
  ObjHeader used;
  ObjHeader free;
  int32_t fieldCount;
  int32_t reserved2;
  const TypeDesc* fieldTypes[1];  // fieldCount entries
};

// A multi-dimensional array: data, element kind, dimension count, then one 32-bit
// size per dimension (declared bounds before dimensioning, running products after).
struct ArrayRecord {
  Slot* data;
  int32_t elementKind;
  int32_t dimensions;
  int32_t sizes[1];  // `dimensions` entries
};

// Data-statement tags and records.
enum DataTag : int32_t { kDataEnd = 0, kDataInt = 1, kDataFloat = 2, kDataText = 4 };
struct DataRecord {
  int32_t tag;
  int32_t reserved;
  union {
    int32_t i;
    float f;
    const char* text;  // a 64-bit absolute field in the module
    uint64_t raw;
  };
};

static_assert(sizeof(Slot) == 8);
static_assert(sizeof(VectorType) == 16 && offsetof(VectorType, elementType) == 8);
static_assert(sizeof(ObjHeader) == 40);
static_assert(offsetof(ObjHeader, next) == 8 && offsetof(ObjHeader, prev) == 16);
static_assert(offsetof(ObjHeader, type) == 24 && offsetof(ObjHeader, refCount) == 32);
static_assert(offsetof(ObjHeader, handle) == 36);
static_assert(offsetof(CustomType, fieldFlags) == 4);
static_assert(offsetof(CustomType, used) == 8 && offsetof(CustomType, free) == 48);
static_assert(offsetof(CustomType, fieldCount) == 88 && offsetof(CustomType, fieldTypes) == 96);
static_assert(offsetof(ArrayRecord, elementKind) == 8 && offsetof(ArrayRecord, dimensions) == 12);
static_assert(offsetof(ArrayRecord, sizes) == 16);
static_assert(sizeof(DataRecord) == 16 && offsetof(DataRecord, raw) == 8);

// The header's slots start right after it.
inline constexpr size_t kObjectFieldsOffset = sizeof(ObjHeader);

}  // namespace qd::abi
