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
	push r13
	sub rsp, 24
	xor eax, eax
	mov qword ptr [rbp-32], rax
	xor r13d, r13d
	xor ebx, ebx
	xor r12d, r12d
	lea rdi, [rip+__DATA]
	call __qdRestore
	lea rdi, [rip+__LIBS]
	call __qdLoadLibs
	mov qword ptr [rbp-32], rsp
# 0:5
	mov eax, 4
	mov dword ptr [rbp-40], eax
	lea rdi, [rip+_abodies]
	call __qdUndimArray
	mov eax, dword ptr [rbp-40]
	mov dword ptr [rip+_abodies+16], eax
	lea rdi, [rip+_abodies]
	call __qdDimArray
# 0:29
	xor edi, edi
	xorps xmm0, xmm0
	xorps xmm1, xmm1
	xorps xmm2, xmm2
	xorps xmm3, xmm3
	xorps xmm4, xmm4
	xorps xmm5, xmm5
	movss xmm6, dword ptr [rip+.LF0]
	call _fmakebody
# 0:30
	mov edi, 1
	movss xmm0, dword ptr [rip+.LF1]
	movss xmm1, dword ptr [rip+.LF2]
	movss xmm2, dword ptr [rip+.LF3]
	movss xmm3, dword ptr [rip+.LF4]
	movss xmm4, dword ptr [rip+.LF5]
	movss xmm5, dword ptr [rip+.LF6]
	movss xmm6, dword ptr [rip+.LF7]
	call _fmakebody
# 0:31
	mov edi, 2
	movss xmm0, dword ptr [rip+.LF8]
	movss xmm1, dword ptr [rip+.LF9]
	movss xmm2, dword ptr [rip+.LF10]
	movss xmm3, dword ptr [rip+.LF11]
	movss xmm4, dword ptr [rip+.LF12]
	movss xmm5, dword ptr [rip+.LF13]
	movss xmm6, dword ptr [rip+.LF14]
	call _fmakebody
# 0:32
	mov edi, 3
	movss xmm0, dword ptr [rip+.LF15]
	movss xmm1, dword ptr [rip+.LF16]
	movss xmm2, dword ptr [rip+.LF17]
	movss xmm3, dword ptr [rip+.LF18]
	movss xmm4, dword ptr [rip+.LF19]
	movss xmm5, dword ptr [rip+.LF20]
	movss xmm6, dword ptr [rip+.LF21]
	call _fmakebody
# 0:33
	mov edi, 4
	movss xmm0, dword ptr [rip+.LF22]
	movss xmm1, dword ptr [rip+.LF23]
	movss xmm2, dword ptr [rip+.LF24]
	movss xmm3, dword ptr [rip+.LF25]
	movss xmm4, dword ptr [rip+.LF26]
	movss xmm5, dword ptr [rip+.LF27]
	movss xmm6, dword ptr [rip+.LF28]
	call _fmakebody
# 0:34
	call _fmillisecs
	mov r13d, eax
# 0:35
	mov ebx, 1
	mov r12d, 400000
	jmp .L2
.L1:
# 0:35
	movss xmm0, dword ptr [rip+.LF29]
	call _fadvance
	add ebx, 1
.L2:
	cmp ebx, r12d
	jle .L1
.L3:
# 0:36
	lea rdi, [rip+.LS0]
	call __qdStrConst
	mov qword ptr [rbp-40], rax
	call _fmillisecs
	sub eax, r13d
	mov qword ptr [rbp-48], rax
	mov rdi, qword ptr [rbp-48]
	call __qdStrFromInt
	mov qword ptr [rbp-48], rax
	mov rdi, qword ptr [rbp-40]
	mov rsi, qword ptr [rbp-48]
	call __qdStrConcat
	mov qword ptr [rbp-40], rax
	lea rdi, [rip+.LS1]
	call __qdStrConst
	mov qword ptr [rbp-48], rax
	mov rdi, qword ptr [rbp-40]
	mov rsi, qword ptr [rbp-48]
	call __qdStrConcat
	mov qword ptr [rbp-40], rax
	mov eax, 0
	movsxd rcx, eax
	mov rax, qword ptr [rip+_abodies]
	lea rax, [rax+rcx*8]
	mov rax, qword ptr [rax]
	mov rax, qword ptr [rax]
	movss xmm0, dword ptr [rax+0]
	mulss xmm0, dword ptr [rip+.LF30]
	cvtss2si eax, xmm0
	mov qword ptr [rbp-48], rax
	mov rdi, qword ptr [rbp-48]
	call __qdStrFromInt
	mov qword ptr [rbp-48], rax
	mov rdi, qword ptr [rbp-40]
	mov rsi, qword ptr [rbp-48]
	call __qdStrConcat
	mov qword ptr [rbp-40], rax
	mov rdi, qword ptr [rbp-40]
	call _fdebuglog
.L0:
	lea rsp, [rbp-24]
	pop r13
	pop r12
	pop rbx
	pop rbp
	ret

# Function makeBody
	.globl _fmakebody
	.type _fmakebody, @function
_fmakebody:
	push rbp
	mov rbp, rsp
	push rbx
	sub rsp, 88
	xor eax, eax
	mov qword ptr [rbp-80], rax
	mov qword ptr [rbp-72], rax
	mov qword ptr [rbp-64], rax
	mov qword ptr [rbp-56], rax
	mov qword ptr [rbp-48], rax
	mov qword ptr [rbp-40], rax
	mov qword ptr [rbp-32], rax
	mov qword ptr [rbp-24], rax
	mov qword ptr [rbp-16], rax
	mov ebx, edi
	movaps xmm8, xmm0
	movaps xmm9, xmm1
	movaps xmm10, xmm2
	movaps xmm11, xmm3
	movaps xmm12, xmm4
	movaps xmm13, xmm5
	movaps xmm14, xmm6
# 0:7
	lea rdi, [rip+_tbody]
	movss dword ptr [rbp-24], xmm8
	movss dword ptr [rbp-32], xmm9
	movss dword ptr [rbp-40], xmm10
	movss dword ptr [rbp-48], xmm11
	movss dword ptr [rbp-56], xmm12
	movss dword ptr [rbp-64], xmm13
	movss dword ptr [rbp-72], xmm14
	call __qdObjNew
	movss xmm8, dword ptr [rbp-24]
	movss xmm9, dword ptr [rbp-32]
	movss xmm10, dword ptr [rbp-40]
	movss xmm11, dword ptr [rbp-48]
	movss xmm12, dword ptr [rbp-56]
	movss xmm13, dword ptr [rbp-64]
	movss xmm14, dword ptr [rbp-72]
	mov qword ptr [rbp-88], rax
	lea rdi, [rbp-16]
	mov rsi, qword ptr [rbp-88]
	movss dword ptr [rbp-24], xmm8
	movss dword ptr [rbp-32], xmm9
	movss dword ptr [rbp-40], xmm10
	movss dword ptr [rbp-48], xmm11
	movss dword ptr [rbp-56], xmm12
	movss dword ptr [rbp-64], xmm13
	movss dword ptr [rbp-72], xmm14
	call __qdObjStore
	movss xmm8, dword ptr [rbp-24]
	movss xmm9, dword ptr [rbp-32]
	movss xmm10, dword ptr [rbp-40]
	movss xmm11, dword ptr [rbp-48]
	movss xmm12, dword ptr [rbp-56]
	movss xmm13, dword ptr [rbp-64]
	movss xmm14, dword ptr [rbp-72]
# 0:8
	mov rax, qword ptr [rbp-16]
	mov rax, qword ptr [rax]
	movss dword ptr [rax+0], xmm8
# 0:8
	mov rax, qword ptr [rbp-16]
	mov rax, qword ptr [rax]
	movss dword ptr [rax+8], xmm9
# 0:8
	mov rax, qword ptr [rbp-16]
	mov rax, qword ptr [rax]
	movss dword ptr [rax+16], xmm10
# 0:8
	mov rax, qword ptr [rbp-16]
	mov rax, qword ptr [rax]
	movss dword ptr [rax+24], xmm11
# 0:8
	mov rax, qword ptr [rbp-16]
	mov rax, qword ptr [rax]
	movss dword ptr [rax+32], xmm12
# 0:8
	mov rax, qword ptr [rbp-16]
	mov rax, qword ptr [rax]
	movss dword ptr [rax+40], xmm13
# 0:8
	mov rax, qword ptr [rbp-16]
	mov rax, qword ptr [rax]
	movss dword ptr [rax+48], xmm14
# 0:9
	mov eax, ebx
	movsxd rcx, eax
	mov rax, qword ptr [rip+_abodies]
	lea rax, [rax+rcx*8]
	lea rax, [rax]
	mov qword ptr [rbp-88], rax
	mov rdi, qword ptr [rbp-88]
	mov rsi, qword ptr [rbp-16]
	movss dword ptr [rbp-24], xmm8
	movss dword ptr [rbp-32], xmm9
	movss dword ptr [rbp-40], xmm10
	movss dword ptr [rbp-48], xmm11
	movss dword ptr [rbp-56], xmm12
	movss dword ptr [rbp-64], xmm13
	movss dword ptr [rbp-72], xmm14
	call __qdObjStore
	movss xmm8, dword ptr [rbp-24]
	movss xmm9, dword ptr [rbp-32]
	movss xmm10, dword ptr [rbp-40]
	movss xmm11, dword ptr [rbp-48]
	movss xmm12, dword ptr [rbp-56]
	movss xmm13, dword ptr [rbp-64]
	movss xmm14, dword ptr [rbp-72]
.L4:
	mov rdi, qword ptr [rbp-16]
	movss dword ptr [rbp-24], xmm8
	movss dword ptr [rbp-32], xmm9
	movss dword ptr [rbp-40], xmm10
	movss dword ptr [rbp-48], xmm11
	movss dword ptr [rbp-56], xmm12
	movss dword ptr [rbp-64], xmm13
	movss dword ptr [rbp-72], xmm14
	call __qdObjRelease
	movss xmm8, dword ptr [rbp-24]
	movss xmm9, dword ptr [rbp-32]
	movss xmm10, dword ptr [rbp-40]
	movss xmm11, dword ptr [rbp-48]
	movss xmm12, dword ptr [rbp-56]
	movss xmm13, dword ptr [rbp-64]
	movss xmm14, dword ptr [rbp-72]
	mov eax, dword ptr [rbp-80]
	lea rsp, [rbp-8]
	pop rbx
	pop rbp
	ret

# Function advance
	.globl _fadvance
	.type _fadvance, @function
_fadvance:
	push rbp
	mov rbp, rsp
	push rbx
	push r12
	push r13
	push r14
	push r15
	sub rsp, 104
	xor eax, eax
	mov qword ptr [rbp-128], rax
	mov qword ptr [rbp-120], rax
	mov qword ptr [rbp-112], rax
	mov qword ptr [rbp-104], rax
	mov qword ptr [rbp-96], rax
	mov qword ptr [rbp-88], rax
	mov qword ptr [rbp-80], rax
	mov qword ptr [rbp-72], rax
	mov qword ptr [rbp-64], rax
	mov qword ptr [rbp-56], rax
	mov qword ptr [rbp-48], rax
	xor r12d, r12d
	xor r14d, r14d
	xor ebx, ebx
	xor r13d, r13d
	xorps xmm8, xmm8
	xorps xmm9, xmm9
	xorps xmm10, xmm10
	xorps xmm13, xmm13
	xorps xmm14, xmm14
	xorps xmm11, xmm11
	xorps xmm12, xmm12
	xor r15d, r15d
	movss dword ptr [rbp-48], xmm0
# 0:12
	mov r12d, 0
	mov r14d, 4
	jmp .L7
.L6:
# 0:13
	mov eax, r12d
	movsxd rcx, eax
	mov rax, qword ptr [rip+_abodies]
	lea rax, [rax+rcx*8]
	mov rax, qword ptr [rax]
	mov qword ptr [rbp-136], rax
	lea rdi, [rbp-56]
	mov rsi, qword ptr [rbp-136]
	movss dword ptr [rbp-72], xmm8
	movss dword ptr [rbp-80], xmm9
	movss dword ptr [rbp-88], xmm10
	movss dword ptr [rbp-96], xmm11
	movss dword ptr [rbp-104], xmm12
	movss dword ptr [rbp-112], xmm13
	movss dword ptr [rbp-120], xmm14
	call __qdObjStore
	movss xmm8, dword ptr [rbp-72]
	movss xmm9, dword ptr [rbp-80]
	movss xmm10, dword ptr [rbp-88]
	movss xmm11, dword ptr [rbp-96]
	movss xmm12, dword ptr [rbp-104]
	movss xmm13, dword ptr [rbp-112]
	movss xmm14, dword ptr [rbp-120]
# 0:14
	mov eax, r12d
	add eax, 1
	mov ebx, eax
	mov r13d, 4
	jmp .L10
.L9:
# 0:15
	mov eax, ebx
	movsxd rcx, eax
	mov rax, qword ptr [rip+_abodies]
	lea rax, [rax+rcx*8]
	mov rax, qword ptr [rax]
	mov qword ptr [rbp-136], rax
	lea rdi, [rbp-64]
	mov rsi, qword ptr [rbp-136]
	movss dword ptr [rbp-72], xmm8
	movss dword ptr [rbp-80], xmm9
	movss dword ptr [rbp-88], xmm10
	movss dword ptr [rbp-96], xmm11
	movss dword ptr [rbp-104], xmm12
	movss dword ptr [rbp-112], xmm13
	movss dword ptr [rbp-120], xmm14
	call __qdObjStore
	movss xmm8, dword ptr [rbp-72]
	movss xmm9, dword ptr [rbp-80]
	movss xmm10, dword ptr [rbp-88]
	movss xmm11, dword ptr [rbp-96]
	movss xmm12, dword ptr [rbp-104]
	movss xmm13, dword ptr [rbp-112]
	movss xmm14, dword ptr [rbp-120]
# 0:16
	mov rax, qword ptr [rbp-56]
	mov rax, qword ptr [rax]
	movss xmm0, dword ptr [rax+0]
	mov rax, qword ptr [rbp-64]
	mov rax, qword ptr [rax]
	movss xmm1, dword ptr [rax+0]
	subss xmm0, xmm1
	movaps xmm8, xmm0
# 0:16
	mov rax, qword ptr [rbp-56]
	mov rax, qword ptr [rax]
	movss xmm0, dword ptr [rax+8]
	mov rax, qword ptr [rbp-64]
	mov rax, qword ptr [rax]
	movss xmm1, dword ptr [rax+8]
	subss xmm0, xmm1
	movaps xmm9, xmm0
# 0:16
	mov rax, qword ptr [rbp-56]
	mov rax, qword ptr [rax]
	movss xmm0, dword ptr [rax+16]
	mov rax, qword ptr [rbp-64]
	mov rax, qword ptr [rax]
	movss xmm1, dword ptr [rax+16]
	subss xmm0, xmm1
	movaps xmm10, xmm0
# 0:17
	movaps xmm0, xmm8
	mulss xmm0, xmm8
	movaps xmm1, xmm9
	mulss xmm1, xmm9
	addss xmm0, xmm1
	movaps xmm1, xmm10
	mulss xmm1, xmm10
	addss xmm0, xmm1
	movaps xmm13, xmm0
# 0:18
	movaps xmm0, xmm13
	movss dword ptr [rbp-72], xmm8
	movss dword ptr [rbp-80], xmm9
	movss dword ptr [rbp-88], xmm10
	movss dword ptr [rbp-96], xmm11
	movss dword ptr [rbp-104], xmm12
	movss dword ptr [rbp-112], xmm13
	movss dword ptr [rbp-120], xmm14
	call _fsqr
	movss xmm8, dword ptr [rbp-72]
	movss xmm9, dword ptr [rbp-80]
	movss xmm10, dword ptr [rbp-88]
	movss xmm11, dword ptr [rbp-96]
	movss xmm12, dword ptr [rbp-104]
	movss xmm13, dword ptr [rbp-112]
	movss xmm14, dword ptr [rbp-120]
	movaps xmm1, xmm0
	movaps xmm0, xmm13
	mulss xmm0, xmm1
	movaps xmm1, xmm0
	movss xmm0, dword ptr [rbp-48]
	divss xmm0, xmm1
	movaps xmm14, xmm0
# 0:19
	mov rax, qword ptr [rbp-56]
	mov rax, qword ptr [rax]
	movss xmm0, dword ptr [rax+48]
	mulss xmm0, xmm14
	movaps xmm11, xmm0
# 0:19
	mov rax, qword ptr [rbp-64]
	mov rax, qword ptr [rax]
	movss xmm0, dword ptr [rax+48]
	mulss xmm0, xmm14
	movaps xmm12, xmm0
# 0:20
	mov rax, qword ptr [rbp-56]
	mov rax, qword ptr [rax]
	mov r10, qword ptr [rbp-56]
	mov r10, qword ptr [r10]
	movss xmm1, dword ptr [r10+24]
	movaps xmm2, xmm8
	mulss xmm2, xmm12
	subss xmm1, xmm2
	movss dword ptr [rax+24], xmm1
# 0:20
	mov rax, qword ptr [rbp-56]
	mov rax, qword ptr [rax]
	mov r10, qword ptr [rbp-56]
	mov r10, qword ptr [r10]
	movss xmm1, dword ptr [r10+32]
	movaps xmm2, xmm9
	mulss xmm2, xmm12
	subss xmm1, xmm2
	movss dword ptr [rax+32], xmm1
# 0:20
	mov rax, qword ptr [rbp-56]
	mov rax, qword ptr [rax]
	mov r10, qword ptr [rbp-56]
	mov r10, qword ptr [r10]
	movss xmm1, dword ptr [r10+40]
	movaps xmm2, xmm10
	mulss xmm2, xmm12
	subss xmm1, xmm2
	movss dword ptr [rax+40], xmm1
# 0:21
	mov rax, qword ptr [rbp-64]
	mov rax, qword ptr [rax]
	mov r10, qword ptr [rbp-64]
	mov r10, qword ptr [r10]
	movss xmm1, dword ptr [r10+24]
	movaps xmm2, xmm8
	mulss xmm2, xmm11
	addss xmm1, xmm2
	movss dword ptr [rax+24], xmm1
# 0:21
	mov rax, qword ptr [rbp-64]
	mov rax, qword ptr [rax]
	mov r10, qword ptr [rbp-64]
	mov r10, qword ptr [r10]
	movss xmm1, dword ptr [r10+32]
	movaps xmm2, xmm9
	mulss xmm2, xmm11
	addss xmm1, xmm2
	movss dword ptr [rax+32], xmm1
# 0:21
	mov rax, qword ptr [rbp-64]
	mov rax, qword ptr [rax]
	mov r10, qword ptr [rbp-64]
	mov r10, qword ptr [r10]
	movss xmm1, dword ptr [r10+40]
	movaps xmm2, xmm10
	mulss xmm2, xmm11
	addss xmm1, xmm2
	movss dword ptr [rax+40], xmm1
	add ebx, 1
.L10:
	cmp ebx, r13d
	jle .L9
.L11:
	add r12d, 1
.L7:
	cmp r12d, r14d
	jle .L6
.L8:
# 0:24
	mov r12d, 0
	mov r15d, 4
	jmp .L13
.L12:
# 0:25
	mov eax, r12d
	movsxd rcx, eax
	mov rax, qword ptr [rip+_abodies]
	lea rax, [rax+rcx*8]
	mov rax, qword ptr [rax]
	mov qword ptr [rbp-136], rax
	lea rdi, [rbp-56]
	mov rsi, qword ptr [rbp-136]
	movss dword ptr [rbp-72], xmm8
	movss dword ptr [rbp-80], xmm9
	movss dword ptr [rbp-88], xmm10
	movss dword ptr [rbp-96], xmm11
	movss dword ptr [rbp-104], xmm12
	movss dword ptr [rbp-112], xmm13
	movss dword ptr [rbp-120], xmm14
	call __qdObjStore
	movss xmm8, dword ptr [rbp-72]
	movss xmm9, dword ptr [rbp-80]
	movss xmm10, dword ptr [rbp-88]
	movss xmm11, dword ptr [rbp-96]
	movss xmm12, dword ptr [rbp-104]
	movss xmm13, dword ptr [rbp-112]
	movss xmm14, dword ptr [rbp-120]
# 0:26
	mov rax, qword ptr [rbp-56]
	mov rax, qword ptr [rax]
	mov r10, qword ptr [rbp-56]
	mov r10, qword ptr [r10]
	movss xmm1, dword ptr [r10+0]
	movss xmm2, dword ptr [rbp-48]
	mov r10, qword ptr [rbp-56]
	mov r10, qword ptr [r10]
	movss xmm3, dword ptr [r10+24]
	mulss xmm2, xmm3
	addss xmm1, xmm2
	movss dword ptr [rax+0], xmm1
# 0:26
	mov rax, qword ptr [rbp-56]
	mov rax, qword ptr [rax]
	mov r10, qword ptr [rbp-56]
	mov r10, qword ptr [r10]
	movss xmm1, dword ptr [r10+8]
	movss xmm2, dword ptr [rbp-48]
	mov r10, qword ptr [rbp-56]
	mov r10, qword ptr [r10]
	movss xmm3, dword ptr [r10+32]
	mulss xmm2, xmm3
	addss xmm1, xmm2
	movss dword ptr [rax+8], xmm1
# 0:26
	mov rax, qword ptr [rbp-56]
	mov rax, qword ptr [rax]
	mov r10, qword ptr [rbp-56]
	mov r10, qword ptr [r10]
	movss xmm1, dword ptr [r10+16]
	movss xmm2, dword ptr [rbp-48]
	mov r10, qword ptr [rbp-56]
	mov r10, qword ptr [r10]
	movss xmm3, dword ptr [r10+40]
	mulss xmm2, xmm3
	addss xmm1, xmm2
	movss dword ptr [rax+16], xmm1
	add r12d, 1
.L13:
	cmp r12d, r15d
	jle .L12
.L14:
.L5:
	mov rdi, qword ptr [rbp-56]
	movss dword ptr [rbp-72], xmm8
	movss dword ptr [rbp-80], xmm9
	movss dword ptr [rbp-88], xmm10
	movss dword ptr [rbp-96], xmm11
	movss dword ptr [rbp-104], xmm12
	movss dword ptr [rbp-112], xmm13
	movss dword ptr [rbp-120], xmm14
	call __qdObjRelease
	movss xmm8, dword ptr [rbp-72]
	movss xmm9, dword ptr [rbp-80]
	movss xmm10, dword ptr [rbp-88]
	movss xmm11, dword ptr [rbp-96]
	movss xmm12, dword ptr [rbp-104]
	movss xmm13, dword ptr [rbp-112]
	movss xmm14, dword ptr [rbp-120]
	mov rdi, qword ptr [rbp-64]
	movss dword ptr [rbp-72], xmm8
	movss dword ptr [rbp-80], xmm9
	movss dword ptr [rbp-88], xmm10
	movss dword ptr [rbp-96], xmm11
	movss dword ptr [rbp-104], xmm12
	movss dword ptr [rbp-112], xmm13
	movss dword ptr [rbp-120], xmm14
	call __qdObjRelease
	movss xmm8, dword ptr [rbp-72]
	movss xmm9, dword ptr [rbp-80]
	movss xmm10, dword ptr [rbp-88]
	movss xmm11, dword ptr [rbp-96]
	movss xmm12, dword ptr [rbp-104]
	movss xmm13, dword ptr [rbp-112]
	movss xmm14, dword ptr [rbp-120]
	mov eax, dword ptr [rbp-128]
	lea rsp, [rbp-40]
	pop r15
	pop r14
	pop r13
	pop r12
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
	.globl _abodies
_abodies:	.quad 0
	.long 5, 1
	.zero 4
	.balign 8
	.globl _tbody
_tbody:
	.long 5, 0
	.quad 0, _tbody+8, _tbody+8, 0
	.long -1, 0
	.quad 0, _tbody+48, _tbody+48, 0
	.long -1, 0
	.long 7, 0
	.quad __qdFltType
	.quad __qdFltType
	.quad __qdFltType
	.quad __qdFltType
	.quad __qdFltType
	.quad __qdFltType
	.quad __qdFltType

	.section .rodata
.LS0:	.asciz "ms "
.LS1:	.asciz " result "
.LSempty:	.byte 0
	.balign 4
.LF21:	.long 987681417
.LF28:	.long 990057071
.LF13:	.long 1006834287
.LF29:	.long 1008981770
.LF14:	.long 1010055512
.LF7:	.long 1024953680
.LF24:	.long 1043207291
.LF26:	.long 1058474557
.LF4:	.long 1058642330
.LF19:	.long 1063004406
.LF25:	.long 1064849900
.LF18:	.long 1066024305
.LF12:	.long 1072231875
.LF5:	.long 1077139210
.LF9:	.long 1082382090
.LF1:	.long 1083892040
.LF8:	.long 1090875556
.LF15:	.long 1095646577
.LF22:	.long 1098247045
.LF0:	.long 1109254472
.LF30:	.long 1232348160
.LF20:	.long 3156465418
.LF6:	.long 3164854026
.LF27:	.long 3170222735
.LF3:	.long 3184315597
.LF17:	.long 3194046382
.LF10:	.long 3201092813
.LF11:	.long 3212920750
.LF2:	.long 3214179041
.LF16:	.long 3245458063
.LF23:	.long 3251586990
