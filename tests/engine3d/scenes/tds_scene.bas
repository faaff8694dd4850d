; Third-party 3DS models (Debian's assimp-testmodels) on screen: test1.3ds (nine objects
; in three materials) and the cube with a diffuse texture map, turned and lit from the
; side. Compared with references/tds_scene.png.
; expect-stdout: loaded: 1 1
; capture-frame: 2
Graphics3D 160, 120, 0, 2
models$ = "/usr/share/assimp/models/3DS/"

camera = CreateCamera()
CameraClsColor camera, 30, 30, 40
AmbientLight 90, 90, 90
light = CreateLight(1)
RotateEntity light, 30, -60, 0

scene = LoadMesh(models + "test1.3ds")
FitMesh scene, -5, -2.5, -2.5, 4, 4, 4, True
PositionEntity scene, 0, 0, 10
TurnEntity scene, 20, 30, 0
cube = LoadMesh(models + "cube_with_diffuse_texture.3DS")
FitMesh cube, 0.5, -1.5, -1.5, 3, 3, 3, True
PositionEntity cube, 0, 0, 10
TurnEntity cube, 25, 35, 0
DebugLog "loaded: " + (scene <> 0) + " " + (cube <> 0)

For frame = 1 To 2
  RenderWorld
  Flip
Next
