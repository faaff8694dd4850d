; Rendered scene: RenderWorld half-way between CaptureWorld and the present state, at
; 160x120 seen from (0, 0, -4) (the plane z = 0 at 20 pixels a unit; a point at depth d
; lands at x 80 + 80 x / d). CaptureWorld records a small cube (scale 0.3, full bright
; green) at x = -2 and a white one at y = 1.5 with alpha 1; then the green cube moves to
; x = 2 and the white one's alpha drops to 0.
; - RenderWorld 0.5: the green cube is at x = 0, (80, 60); neither end shows it, (37, 60)
;   and (123, 60) keep the clear colour (0, 0, 60); the white cube has alpha 0.5:
;   (255, 255, 255) x 0.5 + (0, 0, 60) x 0.5 = (128, 128, 158) at (80, 28).
; - RenderWorld 0 draws the captured state, RenderWorld 1 the present one (where the
;   white cube of alpha 0 is not drawn).
; capture-frame: 3
; expect-stdout: tween 0: 0 255 0 | 0 0 60 | 255 255 255
; expect-stdout: tween 1: 0 255 0 | 0 0 60 | 0 0 60
; expect-stdout: tween 0.5: 0 255 0 | 0 0 60 | 0 0 60 | 128 128 158
Include "include/scene.bas"
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()

camera = CreateCamera()
PositionEntity camera, 0, 0, -4
CameraClsColor camera, 0, 0, 60

mover = CreateCube()
ScaleEntity mover, 0.3, 0.3, 0.3
PositionEntity mover, -2, 0, 0
EntityColor mover, 0, 255, 0
EntityFX mover, 1
fader = CreateCube()
ScaleEntity fader, 0.3, 0.3, 0.3
PositionEntity fader, 0, 1.5, 0
EntityFX fader, 1

CaptureWorld
PositionEntity mover, 2, 0, 0
EntityAlpha fader, 0

RenderWorld 0
DebugLog "tween 0: " + Check(37, 60, 0, 255, 0) + " | " + Check(80, 60, 0, 0, 60) + " | " + Check(80, 28, 255, 255, 255)
Flip
RenderWorld 1
DebugLog "tween 1: " + Check(123, 60, 0, 255, 0) + " | " + Check(80, 60, 0, 0, 60) + " | " + Check(80, 28, 0, 0, 60)
Flip
RenderWorld 0.5
DebugLog "tween 0.5: " + Check(80, 60, 0, 255, 0) + " | " + Check(37, 60, 0, 0, 60) + " | " + Check(123, 60, 0, 0, 60) + " | " + Check(80, 28, 128, 128, 158)
Flip
