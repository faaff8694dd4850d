// A library that cannot be found makes every one of its functions fail at the first call;
// a program that never calls them runs normally until then.
// expect-exit: 1
// expect-stdout: bound
// expect-stderr: User lib not found
#include "tests/support/module.h"

void (*_fnsl_function)(void);

__asm__(".section .rodata\n.globl __LIBS\n__LIBS:\n"
        ".asciz \"no_such_library.dll\"\n.asciz \"nsl_function\"\n.quad _fnsl_function\n"
        ".byte 0\n.byte 0\n.text\n");
extern const char __LIBS[];

void __MAIN(void) {
  __qdLoadLibs(__LIBS);
  LOG("bound");
  _fnsl_function();
}
