; Which faces of a map are drawn and which stop a sphere, by the flags and contents of
; their texture: sky (4) and no-draw (128) faces are not drawn but block movement; faces
; whose texture is not solid (contents without bit 1) are neither drawn nor collidable.
; The ball falls from above onto the map's square (up in the engine) in one step.
; expect-stdout: plain: 34 triangles drawn, ball stops at 16
; expect-stdout: sky: 0 triangles drawn, ball stops at 16
; expect-stdout: no-draw: 0 triangles drawn, ball stops at 16
; expect-stdout: not solid: 0 triangles drawn, ball stops at -100
Include "include/bspfile.bas"
Graphics3D 64, 48, 0, 2
Global dir$ = SystemProperty("tempdir")
If Right(dir, 1) <> "/" Then dir = dir + "/"
camera = CreateCamera()
PositionEntity camera, 0, 0, -400
Collisions 1, 2, 2, 1

Function Faces(label$, flags, contents)
  bspTextureFlags = flags : bspTextureContents = contents
  Local map = LoadBSP(BSP(dir + "faces.bsp"))
  EntityType map, 2
  ball = CreatePivot()
  EntityRadius ball, 16
  EntityType ball, 1
  PositionEntity ball, -32, 100, 16
  ResetEntity ball
  TranslateEntity ball, 0, -200, 0
  UpdateWorld
  RenderWorld
  DebugLog label + ": " + TrisRendered() + " triangles drawn, ball stops at " + Int(EntityY(ball))
  FreeEntity ball
  FreeEntity map
End Function

Faces "plain", 0, 1
Faces "sky", 4, 1
Faces "no-draw", 128, 1
Faces "not solid", 0, 0
