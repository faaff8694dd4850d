; Sample: a textured, lit cube turning beside a sphere and a cone, under a fogged sky,
; with 2D text over the 3D frame. Run headless with QUENDEL_CAPTURE=DIR
; QUENDEL_CLOCK=fixed:20 for a screenshot.
Graphics3D 320, 240, 0, 2
SetBuffer BackBuffer()

camera = CreateCamera()
PositionEntity camera, 0, 1.5, -6
RotateEntity camera, 12, 0, 0
CameraClsColor camera, 40, 60, 110
CameraFogMode camera, 1
CameraFogColor camera, 40, 60, 110
CameraFogRange camera, 4, 14
AmbientLight 60, 60, 70
light = CreateLight(1)
RotateEntity light, 40, 30, 0

; A checker texture drawn with the 2D commands into the texture's buffer.
checker = CreateTexture(64, 64)
SetBuffer TextureBuffer(checker)
For y = 0 To 7
  For x = 0 To 7
    If (x + y) Mod 2 Then Color 240, 240, 240 Else Color 200, 40, 40
    Rect x * 8, y * 8, 8, 8
  Next
Next
SetBuffer BackBuffer()

cube = CreateCube()
EntityTexture cube, checker
ball = CreateSphere(16)
PositionEntity ball, -2.6, 0, 1
EntityColor ball, 90, 200, 120
EntityShininess ball, 0.6
cone = CreateCone(12)
PositionEntity cone, 2.6, 0, 2
EntityColor cone, 250, 200, 60
ground = CreateCube()
ScaleEntity ground, 12, 0.1, 12
PositionEntity ground, 0, -1.1, 4
EntityColor ground, 230, 235, 250

For frame = 1 To 150
  TurnEntity cube, 0.7, 1.2, 0
  RenderWorld
  Color 255, 255, 255
  Text 160, 12, "Quendel 3D", True
  Flip
Next
