/* Ends at once; run with a display server that does not answer. */
#include "tests/support/module.h"

void __MAIN(void) { LOG("ran without a window"); }
