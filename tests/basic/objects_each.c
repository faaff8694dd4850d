// An Each loop that deletes every other object while it runs visits each object once;
// list order moves with InsBefore and InsAfter; handles survive until delete and a
// stale handle then reads back as Null, whose field access stops the program.
// expect-exit: 1
// expect-stdout: visited 0 1 2 3 4 5 6 7 8 9
// expect-stdout: left 1 3 5 7 9
// expect-stdout: moved 9 1 5 3 7
// expect-stdout: Active strings :0
// expect-stdout: Active objects :4
// expect-stdout: Unreleased objs:4
// expect-stderr: Object does not exist
// reject-stderr: after the error
#include "tests/support/module.h"

QD_TYPE(thing, 1) = QD_TYPE_INIT(thing, 1, &__qdIntType);

qdObj* each;  /* the loop variable */

static void logOrder(const char* label) {
  qdStr* line = __qdStrConst(label);
  for (qdObj* o = __qdObjFirst(&thing); o; o = __qdObjNext(o))
    line = __qdStrConcat(__qdStrConcat(line, __qdStrConst(" ")), __qdStrFromInt(o->fields[0].i));
  LOG_STR(line);
}

void __MAIN(void) {
  for (int i = 0; i < 10; ++i) __qdObjNew(&thing)->fields[0].i = i;

  qdStr* visited = __qdStrConst("visited");
  for (int more = __qdObjEachFirst(&each, &thing); more; more = __qdObjEachNext(&each)) {
    visited = __qdStrConcat(__qdStrConcat(visited, __qdStrConst(" ")), __qdStrFromInt(each->fields[0].i));
    if (each->fields[0].i % 2 == 0) __qdObjDelete(each);
  }
  LOG_STR(visited);
  CHECK(each == 0);
  logOrder("left");

  qdObj* first = __qdObjFirst(&thing);
  qdObj* last = __qdObjLast(&thing);
  CHECK(__qdObjInsBefore(last, first) == last);       /* 9 1 3 5 7 */
  qdObj* three = __qdObjNext(__qdObjNext(last));
  __qdObjInsAfter(__qdObjPrev(__qdObjLast(&thing)), three); /* 5 after 3: 9 1 3 5 7 */
  __qdObjInsBefore(__qdObjNext(three), three);         /* 5 before 3: 9 1 5 3 7 */
  logOrder("moved");

  int handle = __qdObjToHandle(three);
  CHECK(handle == 1 && __qdObjToHandle(three) == handle && __qdObjToHandle(first) == 2);
  CHECK(__qdObjFromHandle(handle, &thing) == three);
  __qdObjDelete(three);
  CHECK(__qdObjCompare(three, 0) == 0);
  CHECK(__qdObjToHandle(three) == 0);
  CHECK(__qdObjToHandle(__qdObjNew(&thing)) == 3);
  __qdObjDelete(__qdObjLast(&thing));
  _fruntimestats();

  qdObj* stale = __qdObjFromHandle(handle, &thing);
  if (!stale) __qdNullObjEx();  /* what checked code does before reading stale->fields */
  LOG("after the error");
}
