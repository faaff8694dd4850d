# A module's own definition wins over the runtime command with the same link name.
# expect-stdout: own delay
    .text
    .globl __MAIN
__MAIN:
    push %rbx
    mov $100000, %edi
    call _fdelay            # would wait 100 s if it were the command
    pop %rbx
    ret

    .globl _fdelay
_fdelay:
    push %rbx
    lea text(%rip), %rdi
    call __qdStrConst
    mov %rax, %rdi
    call _fdebuglog
    pop %rbx
    ret

    .section .rodata
text: .asciz "own delay"
