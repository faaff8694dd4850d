# The launcher shows the same failure and exits with 0, running nothing.
# host: launcher
# env: SDL_VIDEODRIVER=offscreen
# expect-exit: 0
# expect-stderr: Can't find symbol: _fMilliSecs
    .include "missing_symbol.s"
