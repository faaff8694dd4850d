; Rendered scene: a sphere map. Its coordinates come from the normal in camera space,
; u = 1/2 + nx/2, v = 1/2 - ny/2, so a texture of four quadrants (red top left, green top
; right, blue bottom left, yellow bottom right) shows the same quadrants on the sphere,
; whichever way the sphere is turned. The sphere (radius 1, full bright white) is seen
; from (0, 0, -3) at 160x120; its outline is about 28 pixels around (80, 60), so points 12
; pixels off the centre diagonally have normals in the quadrants' middles. Frame 2 turns
; the sphere 90 degrees about y and 40 about x: the picture stays.
; capture-frame: 2
; expect-stdout: still: 255 0 0 | 0 255 0 | 0 0 255 | 255 255 0
; expect-stdout: turned: 255 0 0 | 0 255 0 | 0 0 255 | 255 255 0
Include "include/scene.bas"
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()

camera = CreateCamera()
PositionEntity camera, 0, 0, -3
CameraClsColor camera, 0, 0, 0

map = CreateTexture(64, 64, 65)
SetBuffer TextureBuffer(map)
Color 255, 0, 0
Rect 0, 0, 32, 32
Color 0, 255, 0
Rect 32, 0, 32, 32
Color 0, 0, 255
Rect 0, 32, 32, 32
Color 255, 255, 0
Rect 32, 32, 32, 32
SetBuffer BackBuffer()

ball = CreateSphere(24)
EntityFX ball, 1
EntityTexture ball, map

Function Quadrants$()
  Return Check(68, 48, 255, 0, 0) + " | " + Check(92, 48, 0, 255, 0) + " | " + Check(68, 72, 0, 0, 255) + " | " + Check(92, 72, 255, 255, 0)
End Function

RenderWorld
DebugLog "still: " + Quadrants()
Flip
TurnEntity ball, 40, 90, 0
RenderWorld
DebugLog "turned: " + Quadrants()
Flip
