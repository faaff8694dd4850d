; A chain of 100000 entities, each the child of the one before: its world transforms,
; a copy of it, a search through it and freeing it all work without running out of
; stack.
; expect-stdout: leaf at 100000.0
; expect-stdout: turned leaf at -100000 0.0
; expect-stdout: copy found: 1 1
; expect-stdout: freed
Graphics3D 320, 240, 0, 2
root = CreatePivot()
e = root
For i = 1 To 100000
  e = CreatePivot(e)
  PositionEntity e, 0, 0, 1
Next
NameEntity e, "leaf"
DebugLog "leaf at " + EntityZ(e, True)
TurnEntity root, 0, 90, 0
DebugLog "turned leaf at " + Int(EntityX(e, True)) + " " + Float(Int(EntityZ(e, True)))
copy = CopyEntity(root)
leaf = FindChild(copy, "leaf")
DebugLog "copy found: " + (leaf <> e) + " " + (Int(EntityX(leaf, True)) = -100000)
FreeEntity root
FreeEntity copy
DebugLog "freed"
