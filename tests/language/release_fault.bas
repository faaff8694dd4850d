; A release build carries no checks: a field of a null object faults, which the runtime
; reports as a memory access violation.
; mode: release
; expect-exit: 1
; expect-stderr: Memory access violation
; reject-stderr: Object does not exist
Type Thing
  Field v
End Type
t.Thing = Null
t\v = 1
