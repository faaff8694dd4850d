// The four archive functions the game binds from "velmar.dll", called through the
// user-library table: look an entry up, extract it into a folder given with "\"
// separators, and split names.
// expect-stdout: exists 1 0
// expect-stdout: extract 1 0
// expect-stdout: names hello.txt txt
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "tests/support/module.h"

const char* (*_fvlmgetshortfilename)(const char*);
const char* (*_fvlmgetonlyextension)(const char*);
int (*_fvlmextractonefile)(const char*, const char*, const char*, const char*);
int (*_fvlmtestfileexist)(const char*, const char*);

__asm__(".section .rodata\n.globl __LIBS\n__LIBS:\n"
        ".asciz \"velmar.dll\"\n"
        ".asciz \"VLMGetShortFilename\"\n.quad _fvlmgetshortfilename\n"
        ".asciz \"VLMGetOnlyExtension\"\n.quad _fvlmgetonlyextension\n"
        ".asciz \"VLMExtractOneFile\"\n.quad _fvlmextractonefile\n"
        ".asciz \"VLMTestFileExist\"\n.quad _fvlmtestfileexist\n"
        ".byte 0\n.byte 0\n.text\n");
extern const char __LIBS[];

static const char* c(const char* text) { return __qdStrToCStr(__qdStrConst(text)); }

static void logInts(const char* label, int a, int b) {
  _fdebuglog(__qdStrConcat(__qdStrConcat(__qdStrConcat(__qdStrConst(label), __qdStrFromInt(a)), __qdStrConst(" ")),
                           __qdStrFromInt(b)));
}

void __MAIN(void) {
  __qdLoadLibs(__LIBS);
  logInts("exists ", _fvlmtestfileexist(c("velmar_fixture.vlm"), c("HELLO.TXT")),
          _fvlmtestfileexist(c("velmar_fixture.vlm"), c("missing.txt")));
  logInts("extract ", _fvlmextractonefile(c("velmar_fixture.vlm"), c("hello.txt"), c("velmar_out\\"), c("")),
          _fvlmextractonefile(c("velmar_fixture.vlm"), c("missing.txt"), c("velmar_out\\"), c("")));
  qdStr* name = __qdCStrToStr(_fvlmgetshortfilename(c("assets\\texts\\hello.txt")));
  qdStr* extension = __qdCStrToStr(_fvlmgetonlyextension(c("assets\\texts\\hello.txt")));
  _fdebuglog(__qdStrConcat(__qdStrConcat(__qdStrConcat(__qdStrConst("names "), name), __qdStrConst(" ")), extension));
  _fruntimestats();
}
