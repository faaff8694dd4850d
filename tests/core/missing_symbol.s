# Link names are lower case: a capitalised reference matches nothing.
# expect-exit: 2
# expect-stderr: Can't find symbol: _fMilliSecs
    .text
    .globl __MAIN
__MAIN:
    call _fMilliSecs
    ret
