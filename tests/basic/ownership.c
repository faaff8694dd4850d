// Strings and objects built, joined, stored and released in a loop leave every counter
// where it started; each intermediate value is checked on the way.
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
// expect-stdout: hello world 99
// expect-stdout: [99,49.5,"item 99",[98,49.0,"item 98",[NULL]]]
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
// expect-stderr: Program has ended
#include "tests/support/module.h"

/* Type Item: Field n%, x#, name$, link.Item */
QD_TYPE(item, 4) = QD_TYPE_INIT(item, 4, &__qdIntType, &__qdFltType, &__qdStrType, &item);

qdStr* last;       /* a global string variable */
qdObj* previous;   /* a global object variable */
QD_ARRAY(names, 1) = {0, 3, 1, {9}};

void __MAIN(void) {
  _fruntimestats();
  __qdDimArray(&names);
  for (int i = 0; i < 100; ++i) {
    qdStr* text = __qdStrConcat(__qdStrConst("hello "), __qdStrConst("world "));
    text = __qdStrConcat(text, __qdStrFromInt(i));
    __qdStrStore(&last, text);
    __qdStrStore(&names.data[i % 10].s, __qdStrLoad(&last));

    qdObj* obj = __qdObjNew(&item);
    obj->fields[0].i = i;
    obj->fields[1].f = __qdStrToFloat(__qdStrFromFloat(i * 0.5f));
    __qdStrStore(&obj->fields[2].s, __qdStrConcat(__qdStrConst("item "), __qdStrFromInt(i)));
    __qdObjStore(&obj->fields[3].obj, previous);
    CHECK(__qdStrToInt(__qdStrLoad(&last)) == 0);
    CHECK(__qdStrCompare(__qdStrLoad(&names.data[i % 10].s), __qdStrLoad(&last)) == 0);
    /* Each object links to the one before; the one before that is deleted. */
    if (previous) __qdObjDelete(previous->fields[3].obj);
    __qdObjStore(&previous, obj);
  }
  LOG_STR(__qdStrLoad(&last));
  LOG_STR(__qdObjToStr(previous));

  __qdObjDeleteEach(&item);
  __qdObjStore(&previous, 0);
  __qdStrStore(&last, 0);
  __qdUndimArray(&names);
  CHECK(names.data == 0);
  _fruntimestats();
}
