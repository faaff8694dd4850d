// A TEMP set by the user is left alone: no private folder is made.
// env: TEMP=/tmp
// env: TMP=/tmp
// expect-stdout: /tmp /tmp
#include "platform_test.h"

void __MAIN(void) { LOG_STR(CAT3(_fgetenv(S("TEMP")), S(" "), _fgetenv(S("TMP")))); }
