; A model turning once in front of the camera, lit by the engine: the review frames of the
; game's models and, captured at a fixed frame, their reference pictures.
; Environment: TURNTABLE_MODEL (the .q3d file; its textures lie beside it) and
; TURNTABLE_FRAMES (frames a turn, 8 when unset). Run headless with QUENDEL_CAPTURE to keep
; the frames; the first frame shows the model unturned.
Graphics3D 256, 256, 0, 2

model$ = GetEnv("TURNTABLE_MODEL")
frames = Int(GetEnv("TURNTABLE_FRAMES"))
If frames < 1 Then frames = 8

AmbientLight 80, 80, 95
light = CreateLight(1)
RotateEntity light, 35, -40, 0
camera = CreateCamera()
CameraClsColor camera, 40, 55, 90
PositionEntity camera, 0, 0.5, -4.6
RotateEntity camera, 5, 0, 0
CameraZoom camera, 1.45

mesh = LoadMesh(model)
If mesh = 0 Then RuntimeError "turntable: cannot load " + model
; Whatever its size, the model fills a 4-unit box at the origin, kept in proportion.
FitMesh mesh, -2, -2, -2, 4, 4, 4, True

For frame = 1 To frames
  RotateEntity mesh, 0, (frame - 1) * 360.0 / frames, 0
  RenderWorld
  Flip
Next
End
