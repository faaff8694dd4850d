// The same program appended to the launcher: no debugger, so no log and no notice.
// host: exe
// env: SDL_VIDEODRIVER=offscreen
// expect-stdout-empty: yes
// reject-stderr: Program has ended
#include "hello.c"
