; FreeEntity of an entity already freed raises "Entity does not exist"; only 0 is
; passed over.
; expect-exit: 1
; expect-stdout: freed once
; expect-stderr: Entity does not exist
Graphics3D 320, 240, 0, 2
e = CreatePivot()
FreeEntity e
FreeEntity 0
DebugLog "freed once"
FreeEntity e
DebugLog "reached"
