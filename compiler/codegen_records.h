// The records compiled code shares with the runtime, as the code generator writes them:
// offsets into instructions, values into data directives. Every number comes from
// abi/records.h; the checks pin what the emitted text takes for granted (directives laid
// end to end without padding, operand sizes, encodable scales).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "abi/records.h"

namespace qbc::codegen::records {

namespace abi = qd::abi;

// ---- slots: fields, vector and array elements ----

inline constexpr int kSlotSize = sizeof(abi::Slot);
// An element at a register index is addressed as [base+rcx*8]: a scale the SIB byte encodes.
static_assert(kSlotSize == 8);
inline constexpr std::string_view kScaledIndex = "rcx*8";

// ---- object headers ----

// A field block is reached with "mov reg, qword ptr [reg]": no displacement.
static_assert(offsetof(abi::ObjHeader, fields) == 0 && sizeof(abi::ObjHeader::fields) == 8);
// Taking a reference is "inc dword ptr [reg+kRefCount]".
inline constexpr int kRefCount = offsetof(abi::ObjHeader, refCount);
static_assert(sizeof(abi::ObjHeader::refCount) == 4);
// An empty list head, written as ".quad fields, next, prev, type" then ".long refCount, handle".
static_assert(offsetof(abi::ObjHeader, next) == 8 && offsetof(abi::ObjHeader, prev) == 16 &&
              offsetof(abi::ObjHeader, type) == 24 && offsetof(abi::ObjHeader, refCount) == 32 &&
              offsetof(abi::ObjHeader, handle) == 36 && sizeof(abi::ObjHeader) == 40);
inline constexpr int32_t kListHeadRefCount = abi::kListHeadRefCount;

// ---- type descriptors ----

inline constexpr int32_t kKindInt = abi::kInt;
inline constexpr int32_t kKindFloat = abi::kFloat;
inline constexpr int32_t kKindString = abi::kString;
inline constexpr int32_t kKindCustom = abi::kCustom;
inline constexpr int32_t kKindVector = abi::kVector;

// A custom type: ".long kind, fieldFlags", the used and free list heads, ".long fieldCount,
// reserved2", then one ".quad" per field type.
inline constexpr int kTypeUsed = offsetof(abi::CustomType, used);
inline constexpr int kTypeFree = offsetof(abi::CustomType, free);
static_assert(offsetof(abi::CustomType, kind) == 0 && offsetof(abi::CustomType, fieldFlags) == 4 && kTypeUsed == 8);
static_assert(kTypeFree == kTypeUsed + int(sizeof(abi::ObjHeader)));
static_assert(offsetof(abi::CustomType, fieldCount) == kTypeFree + sizeof(abi::ObjHeader));
static_assert(offsetof(abi::CustomType, reserved2) == offsetof(abi::CustomType, fieldCount) + 4);
static_assert(offsetof(abi::CustomType, fieldTypes) == offsetof(abi::CustomType, reserved2) + 4);
static_assert(sizeof(abi::CustomType::fieldTypes[0]) == 8);

// A vector type: ".long kind, count" then ".quad elementType".
static_assert(offsetof(abi::VectorType, kind) == 0 && offsetof(abi::VectorType, count) == 4 &&
              offsetof(abi::VectorType, elementType) == 8);

// ---- array records ----

// ".quad data", ".long elementKind, dimensions", then one 32-bit size per dimension; the
// sizes are read as "dword ptr [rip+record+kArraySizes+kArraySizeBytes*k]".
inline constexpr int kArraySizes = offsetof(abi::ArrayRecord, sizes);
inline constexpr int kArraySizeBytes = sizeof(abi::ArrayRecord::sizes[0]);
static_assert(offsetof(abi::ArrayRecord, data) == 0 && offsetof(abi::ArrayRecord, elementKind) == 8 &&
              offsetof(abi::ArrayRecord, dimensions) == 12 && kArraySizes == 16);
static_assert(kArraySizeBytes == 4);
// The record ends on an 8-byte boundary (".balign 8") so the next one's data pointer is aligned.
static_assert(alignof(abi::ArrayRecord) == 8);

// ---- data-statement records ----

inline constexpr int32_t kDataEnd = abi::kDataEnd;
inline constexpr int32_t kDataInt = abi::kDataInt;
inline constexpr int32_t kDataFloat = abi::kDataFloat;
inline constexpr int32_t kDataText = abi::kDataText;
// Records follow each other from __DATA; Restore to statement k points at record k.
inline constexpr int kDataRecordSize = sizeof(abi::DataRecord);
// ".long tag, reserved, value, 0" or ".long tag, reserved" then ".quad text".
static_assert(offsetof(abi::DataRecord, tag) == 0 && offsetof(abi::DataRecord, reserved) == 4 &&
              offsetof(abi::DataRecord, raw) == 8 && kDataRecordSize == 16);

}  // namespace qbc::codegen::records
