# Quendel Basic program module
	.intel_syntax noprefix
	.text
	.globl __MAIN
	.type __MAIN, @function
__MAIN:
	push rbp
	mov rbp, rsp
	sub rsp, 16
	xor eax, eax
	mov qword ptr [rbp-8], rax
	lea rdi, [rip+__DATA]
	call __qdRestore
	lea rdi, [rip+__LIBS]
	call __qdLoadLibs
	mov qword ptr [rbp-8], rsp
# 0:67
	mov rdi, 0
	mov rsi, 67
	call __qdDebugStmt
	call _frun
# 0:68
	mov rdi, 0
	mov rsi, 68
	call __qdDebugStmt
	call _fruntimestats
.L0:
	lea rsp, [rbp+0]
	pop rbp
	ret

# Function run
	.globl _frun
	.type _frun, @function
_frun:
	push rbp
	mov rbp, rsp
	push rbx
	push r12
	push r13
	push r14
	sub rsp, 96
	xor eax, eax
	mov qword ptr [rbp-112], rax
	mov qword ptr [rbp-104], rax
	mov qword ptr [rbp-96], rax
	mov qword ptr [rbp-88], rax
	mov qword ptr [rbp-80], rax
	mov qword ptr [rbp-72], rax
	mov qword ptr [rbp-64], rax
	mov qword ptr [rbp-56], rax
	mov qword ptr [rbp-48], rax
	mov qword ptr [rbp-40], rax
	xor ebx, ebx
	xor r12d, r12d
	xor r14d, r14d
	xor r13d, r13d
	mov rdi, 0
	mov rsi, 29
	mov rdx, 1
	call __qdDebugEnter
# 0:30
	mov rdi, 0
	mov rsi, 30
	call __qdDebugStmt
	lea rdi, [rip+_titem]
	call __qdObjNew
	mov qword ptr [rbp-120], rax
	lea rdi, [rbp-40]
	mov rsi, qword ptr [rbp-120]
	call __qdObjStore
# 0:30
	mov rdi, 0
	mov rsi, 30
	call __qdDebugStmt
	mov rax, qword ptr [rbp-40]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov dword ptr [rax+0], 1
# 0:31
	mov rdi, 0
	mov rsi, 31
	call __qdDebugStmt
	lea rdi, [rip+_titem]
	call __qdObjNew
	mov qword ptr [rbp-120], rax
	lea rdi, [rbp-48]
	mov rsi, qword ptr [rbp-120]
	call __qdObjStore
# 0:31
	mov rdi, 0
	mov rsi, 31
	call __qdDebugStmt
	mov rax, qword ptr [rbp-48]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov dword ptr [rax+0], 2
# 0:32
	mov rdi, 0
	mov rsi, 32
	call __qdDebugStmt
	lea rdi, [rip+_titem]
	call __qdObjNew
	mov qword ptr [rbp-120], rax
	lea rdi, [rbp-56]
	mov rsi, qword ptr [rbp-120]
	call __qdObjStore
# 0:32
	mov rdi, 0
	mov rsi, 32
	call __qdDebugStmt
	mov rax, qword ptr [rbp-56]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov dword ptr [rax+0], 3
# 0:33
	mov rdi, 0
	mov rsi, 33
	call __qdDebugStmt
	mov rdi, qword ptr [rbp-48]
	mov rsi, qword ptr [rbp-40]
	call __qdObjInsBefore
# 0:34
	mov rdi, 0
	mov rsi, 34
	call __qdDebugStmt
	lea rdi, [rip+_titem]
	call __qdObjFirst
	mov qword ptr [rbp-120], rax
	lea rdi, [rbp-64]
	mov rsi, qword ptr [rbp-120]
	call __qdObjStore
# 0:35
	mov rdi, 0
	mov rsi, 35
	call __qdDebugStmt
	jmp .L4
.L3:
# 0:36
	mov rdi, 0
	mov rsi, 36
	call __qdDebugStmt
	lea rdi, [rip+.LS0]
	call __qdStrConst
	mov qword ptr [rbp-120], rax
	mov rax, qword ptr [rbp-64]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov eax, dword ptr [rax+0]
	mov rdi, rax
	call __qdStrFromInt
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	mov rdi, qword ptr [rbp-120]
	call _fdebuglog
# 0:37
	mov rdi, 0
	mov rsi, 37
	call __qdDebugStmt
	mov rdi, qword ptr [rbp-64]
	call __qdObjNext
	mov qword ptr [rbp-120], rax
	lea rdi, [rbp-64]
	mov rsi, qword ptr [rbp-120]
	call __qdObjStore
.L4:
	mov rax, qword ptr [rbp-64]
	test rax, rax
	jz .L6
	mov rax, qword ptr [rax]
.L6:
	test rax, rax
	jne .L3
.L5:
# 0:39
	mov rdi, 0
	mov rsi, 39
	call __qdDebugStmt
	lea rdi, [rip+.LS1]
	call __qdStrConst
	mov qword ptr [rbp-120], rax
	lea rdi, [rip+_titem]
	call __qdObjLast
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov eax, dword ptr [rax+0]
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-128]
	call __qdStrFromInt
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	lea rdi, [rip+.LS2]
	call __qdStrConst
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	lea rdi, [rip+_titem]
	call __qdObjLast
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-128]
	call __qdObjPrev
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov eax, dword ptr [rax+0]
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-128]
	call __qdStrFromInt
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	mov rdi, qword ptr [rbp-120]
	call _fdebuglog
# 0:40
	mov rdi, 0
	mov rsi, 40
	call __qdDebugStmt
	mov ebx, 1
	mov r12d, 3
	jmp .L8
.L7:
# 0:40
	mov rdi, 0
	mov rsi, 40
	call __qdDebugStmt
	lea rdi, [rip+_tflake]
	call __qdObjNew
	mov qword ptr [rbp-120], rax
	lea rdi, [rbp-72]
	mov rsi, qword ptr [rbp-120]
	call __qdObjStore
# 0:40
	mov rdi, 0
	mov rsi, 40
	call __qdDebugStmt
	mov rax, qword ptr [rbp-72]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov r10d, ebx
	cvtsi2ss xmm1, r10d
	movss dword ptr [rax+0], xmm1
	add ebx, 1
.L8:
	cmp ebx, r12d
	jle .L7
.L9:
# 0:41
	mov rdi, 0
	mov rsi, 41
	call __qdDebugStmt
	lea rdi, [rbp-72]
	lea rsi, [rip+_tflake]
	call __qdObjEachFirst
	test eax, eax
	jz .L11
.L10:
# 0:42
	mov rdi, 0
	mov rsi, 42
	call __qdDebugStmt
	mov rax, qword ptr [rbp-72]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	movss xmm0, dword ptr [rax+0]
	ucomiss xmm0, dword ptr [rip+.LF0]
	jbe .L12
# 0:42
	mov rdi, 0
	mov rsi, 42
	call __qdDebugStmt
	mov rdi, qword ptr [rbp-72]
	call __qdObjDelete
.L12:
	lea rdi, [rbp-72]
	call __qdObjEachNext
	test eax, eax
	jnz .L10
.L11:
# 0:44
	mov rdi, 0
	mov rsi, 44
	call __qdDebugStmt
	lea rdi, [rbp-80]
	lea rsi, [rip+_tflake]
	call __qdObjEachFirst
	test eax, eax
	jz .L15
.L14:
# 0:45
	mov rdi, 0
	mov rsi, 45
	call __qdDebugStmt
	lea rdi, [rip+.LS3]
	call __qdStrConst
	mov qword ptr [rbp-120], rax
	mov rax, qword ptr [rbp-80]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	movss xmm0, dword ptr [rax+0]
	call __qdStrFromFloat
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	mov rdi, qword ptr [rbp-120]
	call _fdebuglog
	lea rdi, [rbp-80]
	call __qdObjEachNext
	test eax, eax
	jnz .L14
.L15:
# 0:47
	mov rdi, 0
	mov rsi, 47
	call __qdDebugStmt
	mov rdi, qword ptr [rbp-40]
	call __qdObjDelete
# 0:48
	mov rdi, 0
	mov rsi, 48
	call __qdDebugStmt
	mov rax, qword ptr [rbp-40]
	test rax, rax
	jz .L18
	mov rax, qword ptr [rax]
.L18:
	test rax, rax
	jne .L16
# 0:48
	mov rdi, 0
	mov rsi, 48
	call __qdDebugStmt
	lea rdi, [rip+.LS4]
	call __qdStrConst
	mov qword ptr [rbp-120], rax
	mov rdi, qword ptr [rbp-120]
	call _fdebuglog
.L16:
# 0:49
	mov rdi, 0
	mov rsi, 49
	call __qdDebugStmt
	mov rdi, qword ptr [rbp-40]
	call __qdObjDelete
# 0:50
	mov rdi, 0
	mov rsi, 50
	call __qdDebugStmt
	lea rdi, [rip+_tnode]
	call __qdObjNew
	mov qword ptr [rbp-120], rax
	lea rdi, [rbp-88]
	mov rsi, qword ptr [rbp-120]
	call __qdObjStore
# 0:51
	mov rdi, 0
	mov rsi, 51
	call __qdDebugStmt
	mov rax, qword ptr [rbp-88]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov dword ptr [rax+0], 7
# 0:51
	mov rdi, 0
	mov rsi, 51
	call __qdDebugStmt
	mov rax, qword ptr [rbp-88]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	movss xmm15, dword ptr [rip+.LF1]
	movss dword ptr [rax+8], xmm15
# 0:51
	mov rdi, 0
	mov rsi, 51
	call __qdDebugStmt
	mov rax, qword ptr [rbp-88]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	lea rax, [rax+16]
	mov qword ptr [rbp-120], rax
	lea rdi, [rip+.LS5]
	call __qdStrConst
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrStore
# 0:52
	mov rdi, 0
	mov rsi, 52
	call __qdDebugStmt
	mov rdi, qword ptr [rbp-88]
	call __qdObjToStr
	mov qword ptr [rbp-120], rax
	mov rdi, qword ptr [rbp-120]
	call _fdebuglog
# 0:53
	mov rdi, 0
	mov rsi, 53
	call __qdDebugStmt
	lea rdi, [rip+_tnode]
	call __qdObjNew
	mov qword ptr [rbp-120], rax
	lea rdi, [rbp-96]
	mov rsi, qword ptr [rbp-120]
	call __qdObjStore
# 0:54
	mov rdi, 0
	mov rsi, 54
	call __qdDebugStmt
	mov rax, qword ptr [rbp-96]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov dword ptr [rax+0], 1
# 0:54
	mov rdi, 0
	mov rsi, 54
	call __qdDebugStmt
	mov rax, qword ptr [rbp-96]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	lea rdi, [rax+24]
	mov rsi, qword ptr [rbp-96]
	call __qdObjStore
# 0:55
	mov rdi, 0
	mov rsi, 55
	call __qdDebugStmt
	mov rdi, qword ptr [rbp-96]
	call __qdObjToStr
	mov qword ptr [rbp-120], rax
	mov rdi, qword ptr [rbp-120]
	call _fdebuglog
# 0:56
	mov rdi, 0
	mov rsi, 56
	call __qdDebugStmt
	mov rax, qword ptr [rbp-96]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	lea rdi, [rax+24]
	xor esi, esi
	call __qdObjStore
# 0:57
	mov rdi, 0
	mov rsi, 57
	call __qdDebugStmt
	mov rdi, qword ptr [rbp-88]
	call __qdObjToHandle
	mov r14d, eax
# 0:58
	mov rdi, 0
	mov rsi, 58
	call __qdDebugStmt
	mov edi, r14d
	lea rsi, [rip+_tnode]
	call __qdObjFromHandle
	mov qword ptr [rbp-120], rax
	lea rdi, [rbp-104]
	mov rsi, qword ptr [rbp-120]
	call __qdObjStore
# 0:59
	mov rdi, 0
	mov rsi, 59
	call __qdDebugStmt
	lea rdi, [rip+.LS6]
	call __qdStrConst
	mov qword ptr [rbp-120], rax
	mov edi, r14d
	call __qdStrFromInt
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	lea rdi, [rip+.LS7]
	call __qdStrConst
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	mov rdi, qword ptr [rbp-88]
	call __qdObjToHandle
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-128]
	call __qdStrFromInt
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	lea rdi, [rip+.LS8]
	call __qdStrConst
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	mov rax, qword ptr [rbp-104]
	mov rcx, qword ptr [rbp-88]
	test rax, rax
	jz .L19
	mov rax, qword ptr [rax]
.L19:
	test rcx, rcx
	jz .L20
	mov rcx, qword ptr [rcx]
.L20:
	cmp rax, rcx
	setne al
	movzx eax, al
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-128]
	call __qdStrFromInt
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	lea rdi, [rip+.LS9]
	call __qdStrConst
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	lea rdi, [rip+.LS10]
	call __qdStrConst
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	mov rdi, qword ptr [rbp-120]
	call _fdebuglog
# 0:60
	mov rdi, 0
	mov rsi, 60
	call __qdDebugStmt
	mov ebx, 0
	mov r13d, 3
	jmp .L22
.L21:
# 0:60
	mov rdi, 0
	mov rsi, 60
	call __qdDebugStmt
	mov rax, qword ptr [rbp-88]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax+32]
	mov ecx, ebx
	cmp ecx, 4
	jae .L24
	movsxd rcx, ecx
	lea rax, [rax+rcx*8]
	mov r10d, ebx
	imul r10d, r10d, 10
	mov dword ptr [rax], r10d
	add ebx, 1
.L22:
	cmp ebx, r13d
	jle .L21
.L23:
# 0:61
	mov rdi, 0
	mov rsi, 61
	call __qdDebugStmt
	mov rax, qword ptr [rbp-88]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax+32]
	mov r10, qword ptr [rbp-88]
	test r10, r10
	jz .L2
	mov r10, qword ptr [r10]
	test r10, r10
	jz .L2
	mov r10, qword ptr [r10+32]
	mov r10d, dword ptr [r10+8]
	add r10d, 2
	mov dword ptr [rax+8], r10d
# 0:62
	mov rdi, 0
	mov rsi, 62
	call __qdDebugStmt
	lea rdi, [rip+.LS11]
	call __qdStrConst
	mov qword ptr [rbp-120], rax
	mov rax, qword ptr [rbp-88]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax+32]
	mov eax, dword ptr [rax+24]
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-128]
	call __qdStrFromInt
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	lea rdi, [rip+.LS12]
	call __qdStrConst
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	mov rax, qword ptr [rbp-88]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax]
	test rax, rax
	jz .L2
	mov rax, qword ptr [rax+32]
	mov eax, dword ptr [rax+8]
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-128]
	call __qdStrFromInt
	mov qword ptr [rbp-128], rax
	mov rdi, qword ptr [rbp-120]
	mov rsi, qword ptr [rbp-128]
	call __qdStrConcat
	mov qword ptr [rbp-120], rax
	mov rdi, qword ptr [rbp-120]
	call _fdebuglog
# 0:63
	mov rdi, 0
	mov rsi, 63
	call __qdDebugStmt
	lea rdi, [rip+_titem]
	call __qdObjDeleteEach
# 0:64
	mov rdi, 0
	mov rsi, 64
	call __qdDebugStmt
	lea rdi, [rip+_tflake]
	call __qdObjDeleteEach
# 0:65
	mov rdi, 0
	mov rsi, 65
	call __qdDebugStmt
	lea rdi, [rip+_tnode]
	call __qdObjDeleteEach
.L1:
	mov rdi, qword ptr [rbp-40]
	call __qdObjRelease
	mov rdi, qword ptr [rbp-48]
	call __qdObjRelease
	mov rdi, qword ptr [rbp-56]
	call __qdObjRelease
	mov rdi, qword ptr [rbp-64]
	call __qdObjRelease
	mov rdi, qword ptr [rbp-72]
	call __qdObjRelease
	mov rdi, qword ptr [rbp-80]
	call __qdObjRelease
	mov rdi, qword ptr [rbp-88]
	call __qdObjRelease
	mov rdi, qword ptr [rbp-96]
	call __qdObjRelease
	mov rdi, qword ptr [rbp-104]
	call __qdObjRelease
	call __qdDebugLeave
	mov eax, dword ptr [rbp-112]
	lea rsp, [rbp-32]
	pop r14
	pop r13
	pop r12
	pop rbx
	pop rbp
	ret
.L2:
	call __qdNullObjEx
.L24:
	call __qdVecBoundsEx

	.data
	.balign 16
	.globl __DATA
__DATA:
	.long 0, 0, 0, 0
	.globl __LIBS
__LIBS:
	.byte 0
	.balign 8
	.globl _titem
_titem:
	.long 5, 0
	.quad 0, _titem+8, _titem+8, 0
	.long -1, 0
	.quad 0, _titem+48, _titem+48, 0
	.long -1, 0
	.long 1, 0
	.quad __qdIntType
	.globl _tflake
_tflake:
	.long 5, 0
	.quad 0, _tflake+8, _tflake+8, 0
	.long -1, 0
	.quad 0, _tflake+48, _tflake+48, 0
	.long -1, 0
	.long 1, 0
	.quad __qdFltType
	.globl _tnode
_tnode:
	.long 5, 0
	.quad 0, _tnode+8, _tnode+8, 0
	.long -1, 0
	.quad 0, _tnode+48, _tnode+48, 0
	.long -1, 0
	.long 5, 0
	.quad __qdIntType
	.quad __qdFltType
	.quad __qdStrType
	.quad _tnode
	.quad .LV0
.LV0:
	.long 6, 4
	.quad __qdIntType

	.section .rodata
.LS0:	.asciz "item "
.LS1:	.asciz "last "
.LS2:	.asciz " before it "
.LS3:	.asciz "kept "
.LS4:	.asciz "gone"
.LS5:	.asciz "a"
.LS6:	.asciz "handle "
.LS7:	.asciz " "
.LS8:	.asciz " same "
.LS9:	.asciz " "
.LS10:	.asciz "0"
.LS11:	.asciz "vector "
.LS12:	.asciz " "
.LSempty:	.byte 0
	.balign 4
.LF0:	.long 1073741824
.LF1:	.long 1075838976
	.globl __DEBUGFILES
__DEBUGFILES:
	.asciz "tests/language/types.bas"
	.byte 0
