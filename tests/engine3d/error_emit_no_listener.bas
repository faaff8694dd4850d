; EmitSound with no listener, with the debugger's checks on.
; mode: debug
; expect-stderr: No Listener created
; expect-exit: 1
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
p = CreatePivot()
EmitSound 0, p
DebugLog "reached"
