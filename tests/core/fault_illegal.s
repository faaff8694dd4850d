# An undefined instruction: "Illegal instruction".
# expect-exit: 1
# expect-stderr: Illegal instruction
    .text
    .globl __MAIN
__MAIN:
    ud2
    ret
