; Rendered scene: two cameras with viewports and orders at 160x120, and a third that
; clears nothing. A full-bright yellow cube (side 2) stands at the origin.
; - Camera A at (0, 0, -4), order 0, viewport (0, 0, 100, 120), clear (80, 0, 0): the
;   cube fills its viewport's middle, (50, 60).
; - Camera B at (-3, 0, -4), order 1, viewport (40, 30, 80, 60), clear (0, 80, 0). Its
;   viewport is 80 pixels wide, so the cube's near face (depth 3, x from 2 to 4 to the
;   camera's right) starts 40 + 40 x 2/3 = 67 pixels into it: screen x 107 on.
; - Higher orders render first, so A draws over B where they overlap: (60, 60) is A's
;   cube and (105, 40) B's clear colour. Frame 2 gives B order -1: B now renders last,
;   so (60, 60) shows B's clear colour and (112, 60) B's view of the cube.
; - Camera C, viewport (120, 90, 40, 30), has both clear flags off and sees nothing: the
;   2D rectangle drawn there before the first frame stays, (140, 105) white. (150, 5)
;   belongs to no camera and keeps the 2D clear colour (30, 30, 30).
; capture-frame: 2
; expect-stdout: A first: 255 255 0 | 255 255 0 | B: 0 80 0 | kept: 255 255 255 | none: 30 30 30
; expect-stdout: B last: 0 80 0 | 255 255 0 | A: 80 0 0
Include "include/scene.bas"
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()
ClsColor 30, 30, 30
Cls
Color 255, 255, 255
Rect 125, 95, 30, 20

cube = CreateCube()
EntityColor cube, 255, 255, 0
EntityFX cube, 1

a = CreateCamera()
PositionEntity a, 0, 0, -4
CameraViewport a, 0, 0, 100, 120
CameraClsColor a, 80, 0, 0
b = CreateCamera()
PositionEntity b, -3, 0, -4
CameraViewport b, 40, 30, 80, 60
CameraClsColor b, 0, 80, 0
EntityOrder b, 1
c = CreateCamera()
PositionEntity c, 0, 100, 0
CameraViewport c, 120, 90, 40, 30
CameraClsMode c, False, False

RenderWorld
DebugLog "A first: " + Check(50, 60, 255, 255, 0) + " | " + Check(60, 60, 255, 255, 0) + " | B: " + Check(105, 40, 0, 80, 0) + " | kept: " + Rgb(140, 105) + " | none: " + Rgb(150, 5)
Flip

EntityOrder b, -1
RenderWorld
DebugLog "B last: " + Check(60, 60, 0, 80, 0) + " | " + Check(112, 60, 255, 255, 0) + " | A: " + Check(5, 5, 80, 0, 0)
Flip
