; A second listener while one exists, with the debugger's checks on.
; mode: debug
; expect-stderr: Listener already created
; expect-exit: 1
; reject-stderr: reached
Graphics3D 320, 240, 0, 2
one = CreateListener(0)
two = CreateListener(0)
DebugLog "reached"
