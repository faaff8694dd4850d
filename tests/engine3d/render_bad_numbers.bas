; NaN and infinite camera, light and tween parameters, empty and inverted viewports:
; RenderWorld, CameraProject and EntityInView go through them without a crash.
; expect-stdout: survived
Graphics3D 320, 240, 0, 2
zero# = 0
nan# = zero / zero
inf# = 1 / zero
c = CreateCamera()
l = CreateLight(3)
p = CreatePivot()
For i = 0 To 5
  Select i
    Case 0 : CameraZoom c, nan
    Case 1 : CameraRange c, inf, -inf
    Case 2 : CameraZoom c, 0 : CameraRange c, 0, 0
    Case 3 : CameraViewport c, -10, -20, -5, 0
    Case 4 : CameraViewport c, 100000, 100000, 50, 50 : CameraFogMode c, 1 : CameraFogRange c, nan, inf
    Case 5 : CameraViewport c, 0, 0, 320, 240 : CameraProjMode c, 2 : PositionEntity c, nan, inf, 0
  End Select
  LightConeAngles l, nan, inf
  LightRange l, zero
  LightColor l, nan, inf, -inf
  AmbientLight nan, inf, -inf
  PositionEntity l, inf, nan, 0
  CaptureWorld
  TurnEntity c, nan, 0, inf
  RenderWorld nan
  RenderWorld 0.5
  RenderWorld inf
  CameraProject c, nan, inf, 1
  x = EntityInView(p, c)
Next
DebugLog "survived"
