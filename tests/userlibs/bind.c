// Functions of a declared library are bound by name and called through their slots,
// with texts converted both ways; a function the library lacks fails at its first call.
// expect-exit: 1
// expect-stdout: 5
// expect-stdout: hello, world
// expect-stdout: 11
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
// expect-stderr: User lib function not found
// reject-stderr: User lib not found
#include "tests/support/module.h"

int (*_fqdt_add)(int, int);
float (*_fqdt_scale)(float, int);
const char* (*_fqdt_greet)(const char*);
int (*_fqdt_length)(const char*);
void (*_fqdt_missing)(void);
void (*_fnsl_function)(void);

__asm__(".section .rodata\n"
        ".globl __LIBS\n"
        "__LIBS:\n"
        ".asciz \"qdtestlib.dll\"\n"
        ".asciz \"qdt_add\"\n .quad _fqdt_add\n"
        ".asciz \"qdt_scale\"\n .quad _fqdt_scale\n"
        ".asciz \"qdt_greet\"\n .quad _fqdt_greet\n"
        ".asciz \"qdt_length\"\n .quad _fqdt_length\n"
        ".asciz \"qdt_missing\"\n .quad _fqdt_missing\n"
        ".byte 0\n"
        ".asciz \"no_such_library.dll\"\n"
        ".asciz \"nsl_function\"\n .quad _fnsl_function\n"
        ".byte 0\n"
        ".byte 0\n"
        ".text\n");
extern const char __LIBS[];

void __MAIN(void) {
  __qdLoadLibs(__LIBS);
  LOG_INT(_fqdt_add(2, 3));
  CHECK(_fqdt_scale(1.5f, 4) == 6.0f);
  LOG_STR(__qdCStrToStr(_fqdt_greet(__qdStrToCStr(__qdStrConst("world")))));
  LOG_INT(_fqdt_length(__qdStrToCStr(__qdStrConst("eleven char"))));
  _fruntimestats();
  _fqdt_missing();
  LOG("after the missing function");
}
