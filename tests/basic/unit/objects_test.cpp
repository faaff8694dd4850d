// Custom-type objects: lists, references, deletion while iterating, handles, text form.
#include <cstdlib>
#include <set>
#include <vector>

#include "basic/objects.h"
#include "runtime_test_support.h"

namespace qd {
namespace {

using abi::TypeDesc;

const TypeDesc kInt{abi::kInt}, kFloat{abi::kFloat}, kString{abi::kString}, kCString{abi::kCString};

// A custom-type descriptor as the compiler lays it out, field types after its header.
// It lives on the heap, as inside a module image, where its field list may run on.
class TypeRecord {
 public:
  // One calloc holds the header plus one pointer per field. Both lists start empty with their
  // heads linked to themselves, and null field entries are filled in later through setField.
  explicit TypeRecord(std::initializer_list<const TypeDesc*> fields)
      : type_(static_cast<abi::CustomType*>(std::calloc(1, sizeof(abi::CustomType) + fields.size() * sizeof(void*)))) {
    type_->kind = abi::kCustom;
    type_->used = {nullptr, &type_->used, &type_->used, nullptr, -1, 0};
    type_->free = {nullptr, &type_->free, &type_->free, nullptr, -1, 0};
    type_->fieldCount = int(fields.size());
    const TypeDesc** slot = type_->fieldTypes;
    for (const TypeDesc* field : fields) *slot++ = field;
  }
  // The lists point into this record: empty them before it goes.
  ~TypeRecord() {
    objectsReleaseAll();
    std::free(type_);
  }
  abi::CustomType* desc() { return type_; }
  // Lets a type name itself as a field type: the record is passed where a TypeDesc is expected,
  // and both begin with their kind.
  const TypeDesc* self() const { return reinterpret_cast<const TypeDesc*>(type_); }
  // Patches a field after construction, for self-references and vector types that the initializer
  // list cannot name.
  void setField(int i, const void* fieldType) { type_->fieldTypes[i] = static_cast<const TypeDesc*>(fieldType); }

 private:
  abi::CustomType* type_;
};

class Objects : public test::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Each test starts from reset object state; the handles test expects its first handle to be 1.
    objectsReset();
  }
  // The integer fields of the live objects, in list order.
  std::vector<int> order(TypeRecord& t) {
    std::vector<int> values;
    for (ObjHeader* o = qdObjFirst(t.desc()); o; o = qdObjNext(o)) values.push_back(o->fields[0].i);
    return values;
  }
  void makeNumbered(TypeRecord& t, int count) {
    // New objects are appended, so list order is 0 to count - 1.
    for (int i = 0; i < count; ++i) qdObjNew(t.desc())->fields[0].i = i;
  }
};

TEST_F(Objects, NewObjectsAreZeroedLiveAndAppended) {
  TypeRecord pair({&kInt, &kString});
  ObjHeader* a = qdObjNew(pair.desc());
  a->fields[0].i = 7;
  qdStrStore(&a->fields[1].s, strNew("x"));
  qdObjDelete(a);
  // b is made after a is deleted, yet it must read all zero, and a's string must already be
  // released.
  ObjHeader* b = qdObjNew(pair.desc());
  EXPECT_EQ(b->fields[0].raw, 0u);
  EXPECT_EQ(b->fields[1].s, nullptr);
  EXPECT_EQ(b->refCount, 1);
  EXPECT_EQ(basicCounters.liveObjects, 1);
  EXPECT_EQ(basicCounters.unreleasedObjects, 1);
  expectNoLiveStrings();
}

TEST_F(Objects, EachLoopSurvivesDeletingItsCurrentObject) {
  TypeRecord thing({&kInt});
  makeNumbered(thing, 10);
  ObjHeader* each = nullptr;
  std::vector<int> visited;
  // Deleting 0, 3, 6 and 9 while the loop is on them does not cut it short. All ten are visited
  // and six remain.
  for (int more = qdObjEachFirst(&each, thing.desc()); more; more = qdObjEachNext(&each)) {
    visited.push_back(each->fields[0].i);
    if (each->fields[0].i % 3 == 0) qdObjDelete(each);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(order(thing), (std::vector<int>{1, 2, 4, 5, 7, 8}));
  EXPECT_EQ(basicCounters.liveObjects, 6);
  EXPECT_EQ(basicCounters.unreleasedObjects, 6);
}

TEST_F(Objects, LoopWithoutReferencesVisitsInOrder) {
  TypeRecord thing({&kInt});
  makeNumbered(thing, 4);
  qdObjDelete(qdObjFirst(thing.desc()));
  ObjHeader* each = nullptr;
  std::vector<int> visited;
  // The second loop form leaves the object's refcount at 1, and object 0, deleted beforehand, is
  // not visited.
  for (int more = qdObjEachFirst2(&each, thing.desc()); more; more = qdObjEachNext2(&each)) visited.push_back(each->fields[0].i);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(qdObjFirst(thing.desc())->refCount, 1);
}

TEST_F(Objects, LoopEndsWhenTheBodyClearsItsVariable) {
  TypeRecord thing({&kInt});
  makeNumbered(thing, 3);
  ObjHeader* each = nullptr;
  int visits = 0;
  for (int more = qdObjEachFirst(&each, thing.desc()); more; more = qdObjEachNext(&each)) {
    ++visits;
    // Clearing the loop variable ends the loop after one visit; the three objects stay alive.
    qdObjStore(&each, nullptr);
  }
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(basicCounters.unreleasedObjects, 3);
}

TEST_F(Objects, InsertionMovesWithinTheList) {
  TypeRecord thing({&kInt});
  makeNumbered(thing, 4);
  ObjHeader* first = qdObjFirst(thing.desc());
  ObjHeader* last = qdObjLast(thing.desc());
  // InsAfter(a, b) moves a to just after b and returns a, so 0 1 2 3 becomes 1 2 3 0.
  // InsBefore(first, head) then moves it back.
  EXPECT_EQ(qdObjInsAfter(first, last), first);
  EXPECT_EQ(order(thing), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(qdObjInsBefore(first, qdObjFirst(thing.desc())), first);
  EXPECT_EQ(order(thing), (std::vector<int>{0, 1, 2, 3}));
  // Placing an object before or after itself changes nothing.
  qdObjInsBefore(first, first);
  qdObjInsAfter(last, last);
  EXPECT_EQ(order(thing), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(qdObjPrev(first), nullptr);
  EXPECT_EQ(qdObjNext(last), nullptr);
}

TEST_F(Objects, DeletedObjectsCompareEqualToNullAndDeleteOnce) {
  TypeRecord thing({&kInt});
  ObjHeader* held = nullptr;
  qdObjStore(&held, qdObjNew(thing.desc()));
  ObjHeader* other = qdObjNew(thing.desc());
  EXPECT_EQ(qdObjCompare(held, held), 0);
  // Compare gives 0 for the same object and 1 otherwise, and a deleted object compares equal to
  // null.
  EXPECT_EQ(qdObjCompare(held, other), 1);
  EXPECT_EQ(qdObjCompare(held, nullptr), 1);
  qdObjDelete(held);
  // A second delete of the same object, and a delete of null, do nothing further.
  qdObjDelete(held);
  qdObjDelete(nullptr);
  EXPECT_EQ(qdObjCompare(held, nullptr), 0);
  EXPECT_EQ(basicCounters.liveObjects, 1);
  EXPECT_EQ(basicCounters.unreleasedObjects, 2);  // held by the variable
  EXPECT_EQ(qdObjNext(held), other);              // a deleted object is still a position
  qdObjStore(&held, nullptr);
  EXPECT_EQ(basicCounters.unreleasedObjects, 1);
}

TEST_F(Objects, DeleteEachSurvivesObjectsFreedByTheirNeighbours) {
  // Each object refers to the next one, which is deleted and held only by that field.
  TypeRecord chain({&kInt, nullptr});
  chain.setField(1, chain.self());
  makeNumbered(chain, 6);
  // Next of the last object is null, so the last link field stays null.
  for (ObjHeader* o = qdObjFirst(chain.desc()); o; o = qdObjNext(o)) qdObjStore(&o->fields[1].obj, qdObjNext(o));
  ObjHeader* second = qdObjNext(qdObjFirst(chain.desc()));
  qdObjDelete(second);  // now held only by the first object's field
  // Deleting the first object drops the last reference to the second, which is freed mid-sweep;
  // DeleteEach must still reach every object.
  qdObjDeleteEach(chain.desc());
  EXPECT_EQ(qdObjFirst(chain.desc()), nullptr);
  EXPECT_EQ(basicCounters.liveObjects, 0);
  EXPECT_EQ(basicCounters.unreleasedObjects, 0);
}

TEST_F(Objects, FreedObjectsAreReusedBeforeNewBlocks) {
  TypeRecord thing({&kInt});
  int before = basicCounters.unreleasedObjects;
  std::set<ObjHeader*> seen;
  for (int i = 0; i < 600; ++i) seen.insert(qdObjNew(thing.desc()));
  qdObjDeleteEach(thing.desc());
  EXPECT_EQ(basicCounters.unreleasedObjects, before);
  // Two blocks of 512 hold 1024 objects: the next 600 come from them.
  std::set<ObjHeader*> blocks(seen);
  // Walks the free list from its head until it comes back round, adding the unused slots of both
  // blocks to those already handed out.
  for (ObjHeader* o = thing.desc()->free.next; o != &thing.desc()->free; o = o->next) blocks.insert(o);
  EXPECT_EQ(blocks.size(), 1024u);
  // Each of the next 600 allocations comes from those blocks rather than from fresh memory.
  for (int i = 0; i < 600; ++i) EXPECT_TRUE(blocks.count(qdObjNew(thing.desc())));
}

TEST_F(Objects, HandlesAreStableUniqueAndDieWithTheObject) {
  TypeRecord thing({&kInt});
  TypeRecord otherType({&kInt});
  ObjHeader* a = qdObjNew(thing.desc());
  ObjHeader* b = qdObjNew(thing.desc());
  EXPECT_EQ(qdObjToHandle(nullptr), 0);
  // Handles are numbered on first request starting at 1, and asking again returns the same number.
  // A deleted object's number is not reused, so the next object gets 3.
  int ha = qdObjToHandle(a);
  EXPECT_EQ(ha, 1);
  EXPECT_EQ(qdObjToHandle(a), ha);
  EXPECT_EQ(qdObjToHandle(b), 2);
  EXPECT_EQ(qdObjFromHandle(ha, thing.desc()), a);
  // A handle resolves only for its own type; 0 and numbers never issued resolve to null.
  EXPECT_EQ(qdObjFromHandle(ha, otherType.desc()), nullptr);
  EXPECT_EQ(qdObjFromHandle(0, thing.desc()), nullptr);
  EXPECT_EQ(qdObjFromHandle(77, thing.desc()), nullptr);
  qdObjDelete(a);
  EXPECT_EQ(qdObjFromHandle(ha, thing.desc()), nullptr);
  EXPECT_EQ(qdObjToHandle(a), 0);
  EXPECT_EQ(qdObjToHandle(qdObjNew(thing.desc())), 3);
}

TEST_F(Objects, TextFormShowsFieldsNullsAndTheRoot) {
  TypeRecord mixed({&kInt, &kFloat, &kString, nullptr, &kCString});
  mixed.setField(3, mixed.self());
  ObjHeader* o = qdObjNew(mixed.desc());
  o->fields[0].i = 3;
  o->fields[1].f = 1.5f;
  qdStrStore(&o->fields[2].s, strNew("a"));
  EXPECT_EQ(test::textOf(qdObjToStr(o)), "[3,1.5,\"a\",[NULL],???]");
  qdObjStore(&o->fields[3].obj, o);
  // An object field referring back to the object printed at the top shows as [ROOT] instead of
  // recursing.
  EXPECT_EQ(test::textOf(qdObjToStr(o)), "[3,1.5,\"a\",[ROOT],???]");
  // A cycle that does not pass the root stops at depth 8.
  ObjHeader* p = qdObjNew(mixed.desc());
  ObjHeader* q = qdObjNew(mixed.desc());
  qdObjStore(&o->fields[3].obj, p);
  qdObjStore(&p->fields[3].obj, q);
  qdObjStore(&q->fields[3].obj, p);
  // Trace: o is depth 0, and p, q, p and so on fill depths 1 to 7 with zeroed fields. Depth 8
  // prints "....", and eight levels then close with the C-string field.
  std::string expected = "[3,1.5,\"a\",";
  for (int depth = 1; depth < 8; ++depth) expected += "[0,0.0,\"\",";
  expected += "....";
  for (int depth = 0; depth < 8; ++depth) expected += ",???]";
  EXPECT_EQ(test::textOf(qdObjToStr(o)), expected);
  EXPECT_EQ(test::textOf(qdObjToStr(nullptr)), "[NULL]");
  qdObjDelete(o);
  // A deleted object prints as [NULL] even though o still points at it.
  EXPECT_EQ(test::textOf(qdObjToStr(o)), "[NULL]");
}

TEST_F(Objects, VectorFieldsOwnTheirElements) {
  TypeRecord holder({nullptr});
  abi::VectorType names{abi::kVector, 3, &kString};
  holder.setField(0, &names);
  ObjHeader* o = qdObjNew(holder.desc());
  // The vector field is allocated with the object as three zeroed string slots.
  ASSERT_NE(o->fields[0].vec, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(o->fields[0].vec[i].s, nullptr);
  for (int i = 0; i < 3; ++i) qdStrStore(&o->fields[0].vec[i].s, strNew("element"));
  EXPECT_EQ(basicCounters.liveStrings, 3);
  // Deleting the object releases the strings held in its vector.
  qdObjDelete(o);
  expectNoLiveStrings();
}

TEST_F(Objects, NullObjectsRaiseTheirError) {
  TypeRecord thing({&kInt});
  ObjHeader* a = qdObjNew(thing.desc());
  const char* missing = "Object does not exist";
  EXPECT_EQ(test::runtimeErrorOf([] { qdNullObjEx(); }), missing);
  EXPECT_EQ(test::runtimeErrorOf([] { qdObjNext(nullptr); }), missing);
  EXPECT_EQ(test::runtimeErrorOf([] { qdObjPrev(nullptr); }), missing);
  EXPECT_EQ(test::runtimeErrorOf([&] { qdObjInsBefore(a, nullptr); }), missing);
  EXPECT_EQ(test::runtimeErrorOf([&] { qdObjInsAfter(nullptr, a); }), missing);
  EXPECT_EQ(order(thing), (std::vector<int>{0}));
}

TEST_F(Objects, EndOfRunDeletesWhatIsLeft) {
  TypeRecord named({&kInt, &kString});
  for (int i = 0; i < 5; ++i) qdStrStore(&qdObjNew(named.desc())->fields[1].s, strNew("left over"));
  // Gives the first object a handle, so the lookup below shows that handles do not outlive
  // objectsReleaseAll.
  qdObjToHandle(qdObjFirst(named.desc()));
  objectsReleaseAll();
  EXPECT_EQ(basicCounters.liveObjects, 0);
  expectNoLiveStrings();
  // The used-list head linking to itself means the list is empty again.
  EXPECT_EQ(named.desc()->used.next, &named.desc()->used);
  EXPECT_EQ(qdObjFromHandle(1, named.desc()), nullptr);
}

}  // namespace
}  // namespace qd
