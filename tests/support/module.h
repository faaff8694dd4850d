/* Declarations for test programs written in C and built into modules: the runtime
   symbols they call, under their link names, with the x86-64 calling convention. */
#ifndef QUENDEL_TEST_MODULE_H
#define QUENDEL_TEST_MODULE_H

typedef struct qdStr qdStr;

qdStr* __qdStrConst(const char* text);
void __qdStrRelease(qdStr* str);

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

#define LOG(text) _fdebuglog(__qdStrConst(text))
#define FAIL(text) _fruntimeerror(__qdStrConst(text))
#define CHECK(condition) ((condition) ? (void)0 : FAIL("check failed: " #condition))

#endif
