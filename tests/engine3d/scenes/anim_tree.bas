; Rendered scene: the hierarchy of models/tree.json (LoadAnimMesh), turned to show its
; side, full bright and drawn from both sides, played by UpdateWorld 1 a frame and compared at frame 12 with references/anim_tree.png.
; The trunk's animator (20 frames) moves the branch from (2, 0, 0) to (2, 1, 0) over
; frames 0 to 20, and rolls the bone to -90 degrees by frame 10 (its key turns +x towards
; -y); the leaf's two vertices
; weighted to the bone swing with it about the bone's place. A copy one unit to the left
; plays at speed -1 (from frame 20 down). At frame 12: the branch at y = 0.6 and the
; copy's at 0.4; the bone rolled -90 (the last key holds), the copy's -72.
; capture-frame: 12
; expect-stdout: frame 12: 12.0 0.6 | copy 8.0 0.4 | bone -90.0 | copy bone -72.0
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()
models$ = GetEnv("Q3D_MODELS") + "/"

camera = CreateCamera()
PositionEntity camera, 1, 2.5, -5
CameraClsColor camera, 30, 30, 40

tree = LoadAnimMesh(models + "tree.q3d")
TurnEntity tree, 0, -45, 0
For i = 0 To 2
  Read name$
  EntityFX FindChild(tree, name), 17
Next
Data "trunk", "branch", "leaf"
copy = CopyEntity(tree)
PositionEntity copy, -2, 0, 0
Animate tree, 1, 1
Animate copy, 1, -1

Function Rounded$(v#)
  Return Int(Floor(v * 10 + 0.5)) / 10.0
End Function

For frame = 1 To 12
  UpdateWorld
  RenderWorld
  If frame = 12 Then
    DebugLog "frame 12: " + AnimTime(tree) + " " + Rounded(EntityY(FindChild(tree, "branch"))) + " | copy " + AnimTime(copy) + " " + Rounded(EntityY(FindChild(copy, "branch"))) + " | bone " + Rounded(EntityRoll(FindChild(tree, "bone"))) + " | copy bone " + Rounded(EntityRoll(FindChild(copy, "bone")))
  EndIf
  Flip
Next
End
