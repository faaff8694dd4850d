; After the 3D world has gone with a new 2D display, creating raises "3D Graphics mode
; not set".
; expect-exit: 1
; expect-stdout: 2D again
; expect-stderr: 3D Graphics mode not set
Graphics3D 320, 240, 0, 2
Graphics 320, 240, 0, 2
DebugLog "2D again"
p = CreatePivot()
DebugLog "reached"
