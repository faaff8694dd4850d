// Without a debugger the error is shown (on standard error here) and the exit status is 0.
// host: launcher
// env: SDL_VIDEODRIVER=offscreen
// expect-exit: 0
// expect-stderr: Integer divide by zero
#include "fault_divide.c"
