; Third-party X models (Debian's assimp-testmodels) on screen: the text file from one
; exporter with vertex colours and three materials, and the binary 32-bit file from
; another, turned and lit from the side. Compared with references/x_scene.png.
; expect-stdout: loaded: 1 1
; capture-frame: 2
Graphics3D 160, 120, 0, 2
models$ = "/usr/share/assimp/models/X/"

camera = CreateCamera()
CameraClsColor camera, 30, 30, 40
AmbientLight 90, 90, 90
light = CreateLight(1)
RotateEntity light, 30, -60, 0

cube = LoadMesh(models + "kwxport_test_cubewithvcolors.x")
FitMesh cube, -1.5, -1.5, -1.5, 3, 3, 3, True
PositionEntity cube, -3, 0, 10
TurnEntity cube, 25, 35, 0
model = LoadMesh(models + "fromtruespace_bin32.x")
FitMesh model, -2, -2, -2, 4, 4, 4, True
PositionEntity model, 2.5, 0, 10
TurnEntity model, 0, 150, 0
DebugLog "loaded: " + (cube <> 0) + " " + (model <> 0)

For frame = 1 To 2
  RenderWorld
  Flip
Next
