; A release build has no checks, but a condition still evaluates what an assignment
; would: the field of Null is read, and faults.
; mode: release
; expect-exit: 1
; expect-stdout: assigned
; expect-stderr: Memory access violation
Type Thing
  Field v
End Type
q.Thing = New Thing
x = q <> Null And q\v = 0
If x Then DebugLog "assigned"
p.Thing = Null
If p <> Null And p\v > 0 Then DebugLog "not reached"
DebugLog "not reached either"
