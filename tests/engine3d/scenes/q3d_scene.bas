; Q3D models on screen, compared with references/q3d_scene.png: the textured panel (LoadMesh) turned
; a little, and the tree (LoadAnimMesh) lit from the side, its trunk painted by the
; mesh's brush and its branch and leaf by their surfaces'.
; capture-frame: 2
Graphics3D 160, 120, 0, 2

dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"
models$ = GetEnv("Q3D_MODELS") + "/"
f = WriteFile(dir + "checker.tga")
WriteByte f, 0 : WriteByte f, 0 : WriteByte f, 2
For i = 1 To 9 : WriteByte f, 0 : Next
WriteShort f, 8 : WriteShort f, 8
WriteByte f, 32 : WriteByte f, $28
For y = 0 To 7
  For x = 0 To 7
    If (x < 4) Xor (y < 4) Then WriteInt f, $FFFF0000 Else WriteInt f, $FF0000FF
  Next
Next
CloseFile f
CopyFile models + "panel.q3d", dir + "panel.q3d"

camera = CreateCamera()
PositionEntity camera, 0, 1, -6
CameraClsColor camera, 30, 30, 40
AmbientLight 60, 60, 60
light = CreateLight(1)
RotateEntity light, 30, -60, 0

panel = LoadMesh(dir + "panel.q3d")
PositionEntity panel, -1.5, 1, 0
TurnEntity panel, 0, 25, 0
tree = LoadAnimMesh(models + "tree.q3d")
PositionEntity tree, 0, -1.5, 1
TurnEntity tree, 0, -45, 0

; Two frames: the second is the one compared.
For frame = 1 To 2
  RenderWorld
  Flip
Next
