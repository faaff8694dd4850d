// The C declarations of tests/support/module.h against abi/records.h: each record the C
// header copies has the same size and field offsets. A mismatch fails the build.
#include <cstddef>

#include "abi/records.h"

extern "C" {
#include "tests/support/module.h"
}
// The C programs' FAIL, not needed here, would clash with the test framework's.
#undef FAIL

#include <gtest/gtest.h>

namespace {

namespace abi = qd::abi;

static_assert(sizeof(qdSlot) == sizeof(abi::Slot));

static_assert(sizeof(qdObj) == sizeof(abi::ObjHeader));
static_assert(offsetof(qdObj, fields) == offsetof(abi::ObjHeader, fields));
static_assert(offsetof(qdObj, next) == offsetof(abi::ObjHeader, next));
static_assert(offsetof(qdObj, prev) == offsetof(abi::ObjHeader, prev));
static_assert(offsetof(qdObj, type) == offsetof(abi::ObjHeader, type));
static_assert(offsetof(qdObj, refCount) == offsetof(abi::ObjHeader, refCount));
static_assert(offsetof(qdObj, handle) == offsetof(abi::ObjHeader, handle));

static_assert(sizeof(qdVectorType) == sizeof(abi::VectorType));
static_assert(offsetof(qdVectorType, kind) == offsetof(abi::VectorType, kind));
static_assert(offsetof(qdVectorType, count) == offsetof(abi::VectorType, count));
static_assert(offsetof(qdVectorType, elementType) == offsetof(abi::VectorType, elementType));

static_assert(sizeof(qdData) == sizeof(abi::DataRecord));
static_assert(offsetof(qdData, tag) == offsetof(abi::DataRecord, tag));
static_assert(offsetof(qdData, reserved) == offsetof(abi::DataRecord, reserved));
static_assert(offsetof(qdData, i) == offsetof(abi::DataRecord, i));
static_assert(offsetof(qdData, text) == offsetof(abi::DataRecord, text));
static_assert(offsetof(qdData, raw) == offsetof(abi::DataRecord, raw));

// The descriptor of a type with three fields.
struct ThreeFields {
  QD_TYPE(type, 3);
};
using CType = decltype(ThreeFields::type);
static_assert(offsetof(CType, kind) == offsetof(abi::CustomType, kind));
static_assert(offsetof(CType, reserved) == offsetof(abi::CustomType, fieldFlags));
static_assert(offsetof(CType, used) == offsetof(abi::CustomType, used));
static_assert(offsetof(CType, free) == offsetof(abi::CustomType, free));
static_assert(offsetof(CType, fieldCount) == offsetof(abi::CustomType, fieldCount));
static_assert(offsetof(CType, reserved2) == offsetof(abi::CustomType, reserved2));
static_assert(offsetof(CType, fieldTypes) == offsetof(abi::CustomType, fieldTypes));
static_assert(sizeof(CType::fieldTypes[0]) == sizeof(abi::CustomType::fieldTypes[0]));

// The record of an array of two dimensions.
struct TwoDimensions {
  QD_ARRAY(array, 2);
};
using CArray = decltype(TwoDimensions::array);
static_assert(offsetof(CArray, data) == offsetof(abi::ArrayRecord, data));
static_assert(offsetof(CArray, elementKind) == offsetof(abi::ArrayRecord, elementKind));
static_assert(offsetof(CArray, dimensions) == offsetof(abi::ArrayRecord, dimensions));
static_assert(offsetof(CArray, sizes) == offsetof(abi::ArrayRecord, sizes));
static_assert(sizeof(CArray::sizes[0]) == sizeof(abi::ArrayRecord::sizes[0]));

// QD_TYPE_INIT writes the kind and the empty list heads as the compiler does.
QD_TYPE(cType, 1) = QD_TYPE_INIT(cType, 1, nullptr);

TEST(CRecords, TypeInitializerWritesACustomTypeWithEmptyLists) {
  EXPECT_EQ(cType.kind, abi::kCustom);
  EXPECT_EQ(cType.fieldCount, 1);
  for (const qdObj* head : {&cType.used, &cType.free}) {
    EXPECT_EQ(head->next, head);
    EXPECT_EQ(head->prev, head);
    EXPECT_EQ(head->fields, nullptr);
    EXPECT_EQ(head->type, nullptr);
    EXPECT_EQ(head->refCount, abi::kListHeadRefCount);
  }
}

}  // namespace
