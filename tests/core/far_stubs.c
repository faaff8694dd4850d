// With the code placed more than 2 GiB from the runtime, each runtime call goes
// through a far stub: three distinct runtime symbols, three stubs.
// host: qdrun-far
// expect-stdout: hello from the module
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
// expect-stderr: [linked, 3 far stubs]
// expect-stderr: Program has ended
#include "hello.c"
