// Arrays, vectors and data statements over their 16-byte records.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "basic/arrays.h"
#include "basic/data.h"
#include "basic/objects.h"
#include "runtime_test_support.h"

namespace qd {
namespace {

using abi::DataRecord;

// Descriptors carrying only a kind: the field type of the local custom type and the element type
// of the string vector below.
const abi::TypeDesc kIntDesc{abi::kInt}, kStringDesc{abi::kString};

// An array record as in a module image, its size fields after its header.
class ArrayOf {
 public:
  // The record is calloc'd, so its data pointer starts null, and it gets one 4-byte size field per
  // bound. The declared upper bounds go into those fields, and qdDimArray then overwrites them.
  ArrayOf(int kind, std::initializer_list<int> bounds)
      : record_(static_cast<abi::ArrayRecord*>(std::calloc(1, sizeof(abi::ArrayRecord) + bounds.size() * 4))) {
    record_->elementKind = kind;
    record_->dimensions = int(bounds.size());
    int32_t* size = record_->sizes;
    for (int b : bounds) *size++ = b;
  }
  // Undim runs before free so that strings and objects still held by elements are released with
  // the storage. It also runs on records whose data is null, as after the refused dimensioning and
  // the double Undim below.
  ~ArrayOf() {
    qdUndimArray(record_);
    std::free(record_);
  }
  abi::ArrayRecord* operator->() { return record_; }
  abi::ArrayRecord* get() { return record_; }
  // Before dimensioning this is the declared bound of dimension d; afterwards it is the running
  // product of element counts.
  int32_t size(int d) const { return record_->sizes[d]; }

 private:
  abi::ArrayRecord* record_;
};

class Arrays : public test::RuntimeTest {};

// Each bound b gives b + 1 elements, so bounds {3, 4} yield 4, then 4 × 5 = 20. Bound 0 yields one
// element, and bound -1 yields none, so {2, -1, 5} ends at 3 × 0 × 6 = 0.
TEST_F(Arrays, DimensioningStoresRunningProductsAndZeroes) {
  ArrayOf grid(abi::kInt, {3, 4});
  EXPECT_EQ(qdDimArray(grid.get()), 0);
  EXPECT_EQ(grid.size(0), 4);
  EXPECT_EQ(grid.size(1), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(grid->data[i].raw, 0u);
  ArrayOf single(abi::kFloat, {0});
  qdDimArray(single.get());
  EXPECT_EQ(single.size(0), 1);
  ArrayOf empty(abi::kInt, {2, -1, 5});
  qdDimArray(empty.get());
  EXPECT_EQ(empty.size(2), 0);
}

// 65536 × 65536 × 2 is 2^33, more than an int32_t size field can hold, so dimensioning stops with
// a runtime error and no storage is attached.
TEST_F(Arrays, SizesBeyondTheProductFieldsAreRefused) {
  ArrayOf huge(abi::kInt, {65535, 65535, 1});
  EXPECT_EQ(test::runtimeErrorOf([&] { qdDimArray(huge.get()); }), "Array too large");
  EXPECT_EQ(huge->data, nullptr);
}

TEST_F(Arrays, UndimReleasesStringsAndObjects) {
  ArrayOf names(abi::kString, {9});
  qdDimArray(names.get());
  for (int i = 0; i < 10; i += 2) qdStrStore(&names->data[i].s, strNew("name"));
  EXPECT_EQ(basicCounters.liveStrings, 5);
  qdUndimArray(names.get());
  EXPECT_EQ(names->data, nullptr);
  expectNoLiveStrings();
  qdUndimArray(names.get());  // nothing left to free

  // Both lists start empty, with each head's two link fields pointing at the head itself.
  abi::CustomType thing{abi::kCustom, 0, {}, {}, 1, 0, {&kIntDesc}};
  thing.used = {nullptr, &thing.used, &thing.used, nullptr, -1, 0};
  thing.free = {nullptr, &thing.free, &thing.free, nullptr, -1, 0};
  ArrayOf refs(abi::kCustom, {1});
  qdDimArray(refs.get());
  ObjHeader* obj = qdObjNew(&thing);
  qdObjStore(&refs->data[1].obj, obj);
  // The deleted object is still referenced by the array slot, so it counts as unreleased until
  // Undim clears that slot.
  qdObjDelete(obj);
  EXPECT_EQ(basicCounters.unreleasedObjects, 1);
  qdUndimArray(refs.get());
  EXPECT_EQ(basicCounters.unreleasedObjects, 0);
  objectsReleaseAll();
}

TEST_F(Arrays, VectorsAreZeroedAndReleaseTheirStrings) {
  abi::VectorType words{abi::kVector, 4, &kStringDesc};
  abi::Slot* storage = qdVecAlloc(&words);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(storage[i].s, nullptr);
  qdStrStore(&storage[3].s, strNew("last"));
  qdVecFree(storage, &words);
  expectNoLiveStrings();
}

TEST_F(Arrays, BoundsErrorsCarryTheirMessages) {
  EXPECT_EQ(test::runtimeErrorOf(qdArrayBoundsEx), "Array index out of bounds");
  EXPECT_EQ(test::runtimeErrorOf(qdVecBoundsEx), "Quendel array index out of bounds");
}

DataRecord integer(int v) {
  DataRecord r{abi::kDataInt, 0, {}};
  r.i = v;
  return r;
}
DataRecord real(float v) {
  DataRecord r{abi::kDataFloat, 0, {}};
  r.f = v;
  return r;
}
DataRecord text(const char* v) {
  DataRecord r{abi::kDataText, 0, {}};
  r.text = v;
  return r;
}
const DataRecord kEnd{abi::kDataEnd, 0, {}};

class DataStatements : public test::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    dataReset();
  }
};

// Trace: -2.7 truncates to -2, "12abc" reads its digit prefix 12, integer -3 widens to -3.0, and
// the string reader renders 42 as "42" and 2.0 as "2.0".
TEST_F(DataStatements, EachReaderConvertsEveryTag) {
  const DataRecord records[] = {integer(42), real(-2.7f), text("12abc"), integer(-3), real(2.5f), text("1.5"),
                                integer(42), real(2.0f),  text("x"),     kEnd};
  qdRestore(records);
  EXPECT_EQ(qdReadInt(), 42);
  EXPECT_EQ(qdReadInt(), -2);
  EXPECT_EQ(qdReadInt(), 12);
  EXPECT_EQ(qdReadFloat(), -3.0f);
  EXPECT_EQ(qdReadFloat(), 2.5f);
  EXPECT_EQ(qdReadFloat(), 1.5f);
  EXPECT_EQ(test::textOf(qdReadStr()), "42");
  EXPECT_EQ(test::textOf(qdReadStr()), "2.0");
  EXPECT_EQ(test::textOf(qdReadStr()), "x");
  expectNoLiveStrings();
}

// The end record does not advance the cursor. Three rounds of all three readers keep failing on
// it, so records[2] can only be reached through a new restore.
TEST_F(DataStatements, TheEndRecordStopsEveryReaderWithoutMoving) {
  const DataRecord records[] = {integer(1), kEnd, integer(2)};
  qdRestore(records);
  EXPECT_EQ(qdReadInt(), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(test::runtimeErrorOf(qdReadInt), "Out of data");
    EXPECT_EQ(test::runtimeErrorOf(qdReadFloat), "Out of data");
    EXPECT_EQ(test::runtimeErrorOf(qdReadStr), "Out of data");
  }
  expectNoLiveStrings();
  qdRestore(&records[2]);
  EXPECT_EQ(qdReadInt(), 2);
}

// Tag 3 matches no reader. Reading before any restore after dataReset is out of data, and both
// refusals meet the same odd record.
TEST_F(DataStatements, UnknownTagsAndAMissingRestoreAreRefused) {
  DataRecord odd{3, 0, {}};
  const DataRecord records[] = {odd, integer(5)};
  EXPECT_EQ(test::runtimeErrorOf(qdReadInt), "Out of data");
  qdRestore(records);
  EXPECT_EQ(test::runtimeErrorOf(qdReadStr), "Bad data type");
  EXPECT_EQ(test::runtimeErrorOf(qdReadInt), "Bad data type");
}

}  // namespace
}  // namespace qd
