/* Declarations for test programs written in C and built into modules: the runtime
   symbols they call, under their link names, with the x86-64 calling convention. */
#ifndef QUENDEL_TEST_MODULE_H
#define QUENDEL_TEST_MODULE_H

typedef struct qdStr qdStr;

qdStr* __qdStrConst(const char* text);
void __qdStrRelease(qdStr* str);

/* Records shared with the runtime, in their x86-64 layout (8-byte slots). */
typedef struct qdObj qdObj;
typedef union qdSlot {
  int i;
  float f;
  qdStr* s;
  qdObj* obj;
  union qdSlot* vec;
  long long raw;
} qdSlot;
struct qdObj {
  qdSlot* fields;
  qdObj* next;
  qdObj* prev;
  void* type;
  int refCount;
  int handle;
};
typedef struct {
  int kind, count;
  const void* elementType;
} qdVectorType;
typedef struct {
  int tag, reserved;
  union {
    int i;
    float f;
    const char* text;
    long long raw;
  };
} qdData;

/* A custom-type descriptor with n fields, as the compiler lays it out; the field types
   are addresses of descriptors (&__qdIntType ...), filled in as absolute relocations. */
#define QD_TYPE(name, n)  \
  struct {                \
    int kind, reserved;   \
    qdObj used, free;     \
    int fieldCount, reserved2; \
    const void* fieldTypes[n]; \
  } name
#define QD_TYPE_INIT(name, n, ...)                                   \
  {5, 0, {0, &name.used, &name.used, 0, -1, 0}, {0, &name.free, &name.free, 0, -1, 0}, n, 0, {__VA_ARGS__}}
/* An array record with d dimensions. */
#define QD_ARRAY(name, d) \
  struct {                \
    qdSlot* data;         \
    int elementKind, dimensions; \
    int sizes[d];         \
  } name

/* Basic internals. */
extern const int __qdIntType, __qdFltType, __qdStrType, __qdCStrType;
qdStr* __qdStrLoad(qdStr** variable);
void __qdStrStore(qdStr** variable, qdStr* str);
int __qdStrCompare(qdStr* a, qdStr* b);
qdStr* __qdStrConcat(qdStr* a, qdStr* b);
int __qdStrToInt(qdStr* str);
qdStr* __qdStrFromInt(int value);
float __qdStrToFloat(qdStr* str);
qdStr* __qdStrFromFloat(float value);
int __qdDimArray(void* array);
void __qdUndimArray(void* array);
void __qdArrayBoundsEx(void);
qdSlot* __qdVecAlloc(const qdVectorType* vector);
void __qdVecFree(qdSlot* storage, const qdVectorType* vector);
void __qdVecBoundsEx(void);
qdObj* __qdObjNew(void* type);
void __qdObjDelete(qdObj* obj);
void __qdObjDeleteEach(void* type);
void __qdObjRelease(qdObj* obj);
void __qdObjStore(qdObj** variable, qdObj* obj);
int __qdObjCompare(qdObj* a, qdObj* b);
qdObj* __qdObjNext(qdObj* obj);
qdObj* __qdObjPrev(qdObj* obj);
qdObj* __qdObjFirst(void* type);
qdObj* __qdObjLast(void* type);
qdObj* __qdObjInsBefore(qdObj* a, qdObj* b);
qdObj* __qdObjInsAfter(qdObj* a, qdObj* b);
int __qdObjEachFirst(qdObj** variable, void* type);
int __qdObjEachNext(qdObj** variable);
int __qdObjEachFirst2(qdObj** variable, void* type);
int __qdObjEachNext2(qdObj** variable);
qdStr* __qdObjToStr(qdObj* obj);
int __qdObjToHandle(qdObj* obj);
qdObj* __qdObjFromHandle(int handle, void* type);
void __qdNullObjEx(void);
void __qdRestore(const qdData* record);
int __qdReadInt(void);
float __qdReadFloat(void);
qdStr* __qdReadStr(void);
int __qdAbs(int value);
int __qdSgn(int value);
int __qdMod(int dividend, int divisor);
float __qdFAbs(float value);
float __qdFSgn(float value);
float __qdFMod(float dividend, float divisor);
float __qdFPow(float base, float exponent);

/* Math commands. */
float _fsin(float degrees);
float _fcos(float degrees);
float _fatan2(float y, float x);
float _fsqr(float value);
float _frnd(float from, float to);
int _frand(int from, int to);
void _fseedrnd(int seed);
int _frndseed(void);

/* String commands. */
qdStr* _fstring(qdStr* string, int repeat);
qdStr* _fleft(qdStr* string, int count);
qdStr* _fright(qdStr* string, int count);
qdStr* _freplace(qdStr* string, qdStr* from, qdStr* to);
int _finstr(qdStr* string, qdStr* find, int from);
qdStr* _fmid(qdStr* string, int start, int count);
qdStr* _fupper(qdStr* string);
qdStr* _flower(qdStr* string);
qdStr* _ftrim(qdStr* string);
qdStr* _flset(qdStr* string, int size);
qdStr* _frset(qdStr* string, int size);
qdStr* _fchr(int ascii);
int _fasc(qdStr* string);
int _flen(qdStr* string);
qdStr* _fhex(int value);
qdStr* _fbin(int value);
qdStr* _fcurrentdate(void);
qdStr* _fcurrenttime(void);

/* Runtime commands. */
void _fend(void);
void _fstop(void);
void _fruntimeerror(qdStr* message);
void _fdebuglog(qdStr* text);
void _fruntimestats(void);
void _fapptitle(qdStr* title, qdStr* close_prompt);
void _fdelay(int millisecs);
int _fmillisecs(void);
int _fcreatetimer(int hertz);
int _fwaittimer(int timer);
void _ffreetimer(int timer);
int __qdDebugStmt(int a, int b);
void __qdDebugEnter(int a, int b, int c);
void __qdDebugLeave(void);

#define LOG(text) _fdebuglog(__qdStrConst(text))
#define FAIL(text) _fruntimeerror(__qdStrConst(text))
#define CHECK(condition) ((condition) ? (void)0 : FAIL("check failed: " #condition))
/* True when str holds exactly text; str is consumed, as by any command. */
#define SAME(str, text) (__qdStrCompare((str), __qdStrConst(text)) == 0)
#define LOG_STR(str) _fdebuglog(str)
#define LOG_INT(value) _fdebuglog(__qdStrFromInt(value))

#endif
