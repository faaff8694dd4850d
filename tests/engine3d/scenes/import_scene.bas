; Third-party models converted by q3dmake --import at build time (assimp-testmodels):
; the Collada duck with its texture copied beside it, and the glTF box whose embedded
; texture was written out beside it, lit from the side. Compared with
; references/import_scene.png.
; expect-stdout: loaded: 1 1 | textures 1 1
; capture-frame: 2
Graphics3D 160, 120, 0, 2
models$ = GetEnv("Q3D_MODELS") + "/imported/"

camera = CreateCamera()
CameraClsColor camera, 30, 30, 40
AmbientLight 90, 90, 90
light = CreateLight(1)
RotateEntity light, 30, -60, 0

duck = LoadMesh(models + "duck.q3d")
FitMesh duck, -2, -2, -2, 4, 4, 4, True
PositionEntity duck, -2, 0, 10
TurnEntity duck, 0, 30, 0
box = LoadMesh(models + "box.q3d")
FitMesh box, -1.25, -1.25, -1.25, 2.5, 2.5, 2.5, True
PositionEntity box, 3, 0, 10
TurnEntity box, 25, 35, 0
duckTexture = GetBrushTexture(GetSurfaceBrush(GetSurface(duck, 1)), 0)
boxTexture = GetBrushTexture(GetSurfaceBrush(GetSurface(box, 1)), 0)
DebugLog "loaded: " + (duck <> 0) + " " + (box <> 0) + " | textures " + (TextureWidth(duckTexture) > 0) + " " + (TextureWidth(boxTexture) > 0)

For frame = 1 To 2
  RenderWorld
  Flip
Next
