; Two third-party MD2 models (Debian's assimp-testmodels) with their skins, lit from the
; side: sydney stopped on frame 0, the faerie looping her first animation and caught
; between two key frames. Compared with references/md2_scene.png.
; expect-stdout: sydney: 198 frames, faerie: 198 frames
; expect-stdout: faerie between frames: 1
; capture-frame: 2
Graphics3D 160, 120, 0, 2
models$ = "/usr/share/assimp/models/MD2/"

camera = CreateCamera()
PositionEntity camera, 0, 0, -70
CameraClsColor camera, 30, 30, 40
AmbientLight 90, 90, 90
light = CreateLight(1)
RotateEntity light, 30, -60, 0

sydney = LoadMD2(models + "sydney.md2")
EntityTexture sydney, LoadTexture(models + "sydney.bmp")
PositionEntity sydney, -18, 0, 0
TurnEntity sydney, 0, -90, 0
faerie = LoadMD2(models + "faerie.md2")
EntityTexture faerie, LoadTexture(models + "faerie2.bmp")
PositionEntity faerie, 18, 0, 0
TurnEntity faerie, 0, -120, 0
DebugLog "sydney: " + MD2AnimLength(sydney) + " frames, faerie: " + MD2AnimLength(faerie) + " frames"
AnimateMD2 faerie, 1, 0.35, 0, 39
For i = 1 To 5 : UpdateWorld : Next
DebugLog "faerie between frames: " + (MD2AnimTime(faerie) <> Floor(MD2AnimTime(faerie)))

For frame = 1 To 2
  RenderWorld
  Flip
Next
