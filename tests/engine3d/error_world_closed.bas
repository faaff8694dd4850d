; Ending graphics frees the 3D world: its entities' handles are gone, and nothing can
; be created until Graphics3D opens a new world.
; expect-exit: 1
; expect-stdout: world open: 1
; expect-stderr: Entity does not exist
Graphics3D 320, 240, 0, 2
p = CreatePivot()
DebugLog "world open: " + (p <> 0)
EndGraphics
x# = EntityX(p)
DebugLog "reached"
