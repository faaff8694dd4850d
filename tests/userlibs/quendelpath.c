// A library found only in the "userlibs" folder of "quendelpath" is loaded from there.
// env: quendelpath=@MODULE_DIR@/quendelpath
// expect-stdout: 42
#include "tests/support/module.h"

int (*_fqdt_add)(int, int);

__asm__(".section .rodata\n.globl __LIBS\n__LIBS:\n"
        ".asciz \"only_in_userlibs.dll\"\n.asciz \"qdt_add\"\n.quad _fqdt_add\n"
        ".byte 0\n.byte 0\n.text\n");
extern const char __LIBS[];

void __MAIN(void) {
  __qdLoadLibs(__LIBS);
  LOG_INT(_fqdt_add(40, 2));
}
