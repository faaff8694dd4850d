# Quendel Basic program module
	.intel_syntax noprefix
	.text
	.globl __MAIN
	.type __MAIN, @function
__MAIN:
	push rbp
	mov rbp, rsp
	push rbx
	push r12
	sub rsp, 32
	xor eax, eax
	mov qword ptr [rbp-24], rax
	xor ebx, ebx
	xor r12d, r12d
	lea rdi, [rip+__DATA]
	call __qdRestore
	lea rdi, [rip+__LIBS]
	call __qdLoadLibs
	mov qword ptr [rbp-24], rsp
# 0:6
	call _fmillisecs
	mov ebx, eax
# 0:7
	mov edi, 35
	call _ffib
	mov r12d, eax
# 0:8
	lea rdi, [rip+.LS0]
	call __qdStrConst
	mov qword ptr [rbp-32], rax
	call _fmillisecs
	sub eax, ebx
	mov qword ptr [rbp-40], rax
	mov rdi, qword ptr [rbp-40]
	call __qdStrFromInt
	mov qword ptr [rbp-40], rax
	mov rdi, qword ptr [rbp-32]
	mov rsi, qword ptr [rbp-40]
	call __qdStrConcat
	mov qword ptr [rbp-32], rax
	lea rdi, [rip+.LS1]
	call __qdStrConst
	mov qword ptr [rbp-40], rax
	mov rdi, qword ptr [rbp-32]
	mov rsi, qword ptr [rbp-40]
	call __qdStrConcat
	mov qword ptr [rbp-32], rax
	mov edi, r12d
	call __qdStrFromInt
	mov qword ptr [rbp-40], rax
	mov rdi, qword ptr [rbp-32]
	mov rsi, qword ptr [rbp-40]
	call __qdStrConcat
	mov qword ptr [rbp-32], rax
	mov rdi, qword ptr [rbp-32]
	call _fdebuglog
.L0:
	lea rsp, [rbp-16]
	pop r12
	pop rbx
	pop rbp
	ret

# Function fib
	.globl _ffib
	.type _ffib, @function
_ffib:
	push rbp
	mov rbp, rsp
	push rbx
	sub rsp, 8
	mov ebx, edi
# 0:3
	cmp ebx, 2
	jge .L2
# 0:3
	mov eax, ebx
	jmp .L1
.L2:
# 0:4
	mov eax, ebx
	sub eax, 1
	mov rdi, rax
	call _ffib
	mov dword ptr [rbp-16], eax
	mov eax, ebx
	sub eax, 2
	mov rdi, rax
	call _ffib
	mov r10d, eax
	mov eax, dword ptr [rbp-16]
	add eax, r10d
	jmp .L1
	xor eax, eax
.L1:
	lea rsp, [rbp-8]
	pop rbx
	pop rbp
	ret

	.data
	.balign 16
	.globl __DATA
__DATA:
	.long 0, 0, 0, 0
	.globl __LIBS
__LIBS:
	.byte 0
	.balign 8

	.section .rodata
.LS0:	.asciz "ms "
.LS1:	.asciz " result "
.LSempty:	.byte 0
	.balign 4
