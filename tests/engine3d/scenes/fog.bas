; Rendered scene: linear fog. The camera at (0, 0, -6) fogs from 2 to 10 with colour
; (0, 100, 250); two quads at z = 0 lie at eye depth 6, so the fog factor is
; (6 - 2) / (10 - 2) = 0.5. At 160x120 with zoom 1, the plane z = 0 shows 13.33 pixels a
; unit. The quads are full bright (200, 100, 50):
; - left, fogged: (200, 100, 50) x 0.5 + (0, 100, 250) x 0.5 = (100, 100, 150);
; - right, FX 8 (no fog): (200, 100, 50);
; - a quad at z = 10, eye depth 16, past the fog's far end: the fog colour;
; - the clear colour is never fogged: (0, 0, 0).
; Frame 1 has fog mode 0, which leaves every quad its own colour.
; capture-frame: 2
; expect-stdout: no fog: 200 100 50 | far: 90 90 90
; expect-stdout: fogged: 100 100 150 | FX 8: 200 100 50 | far: 0 100 250 | clear: 0 0 0
Include "include/scene.bas"
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()

camera = CreateCamera()
PositionEntity camera, 0, 0, -6
CameraClsColor camera, 0, 0, 0
CameraFogColor camera, 0, 100, 250
CameraFogRange camera, 2, 10

fogged = Quad(-5, -3, -0.5, 3, 0, 200, 100, 50)
EntityFX fogged, 1
clear = Quad(0.5, -3, 5, 3, 0, 200, 100, 50)
EntityFX clear, 9
far = Quad(-12, 4, 12, 12, 10, 90, 90, 90)
EntityFX far, 1

RenderWorld
DebugLog "no fog: " + Check(43, 60, 200, 100, 50) + " | far: " + Check(80, 5, 90, 90, 90)
Flip

CameraFogMode camera, 1
RenderWorld
DebugLog "fogged: " + Check(43, 60, 100, 100, 150) + " | FX 8: " + Check(117, 60, 200, 100, 50) + " | far: " + Check(80, 5, 0, 100, 250) + " | clear: " + Rgb(80, 115)
Flip
