// CommandLine of a program started with no arguments is "".
// expect-stdout: []
#include "platform_test.h"

void __MAIN(void) { LOG_STR(CAT3(S("["), _fcommandline(), S("]"))); }
