# Any other processor exception (a breakpoint here): "Unknown runtime exception".
# expect-exit: 1
# expect-stderr: Unknown runtime exception
    .text
    .globl __MAIN
__MAIN:
    int3
    ret
