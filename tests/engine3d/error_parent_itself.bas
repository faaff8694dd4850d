; An entity cannot become its own parent.
; expect-exit: 1
; expect-stdout: parented to another
; expect-stderr: Entity cannot be parented to itself!
Graphics3D 320, 240, 0, 2
p = CreatePivot()
q = CreatePivot()
EntityParent p, q, False
DebugLog "parented to another"
EntityParent p, p
DebugLog "reached"
