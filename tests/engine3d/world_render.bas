; RenderWorld into the back buffer, read back with ReadPixel: cameras clear their own
; viewports in their colours, in order (highest EntityOrder first, so a later camera's
; clear overwrites an earlier one where the viewports overlap), and what no camera clears
; keeps the buffer's picture; a camera with both clear flags off, a hidden camera and
; projection mode 0 leave the picture as it was; 2D drawing lands over the 3D frame.
; ClearWorld frees the cameras. EntityInView tests positions against the view volume.
; expect-stdout: no camera: 0 000FF00
; expect-stdout: one camera: FF0000
; expect-stdout: order 1 first: FF0000 0000FF FF0000 0000FF 00FF00
; expect-stdout: order 2 first: FF0000 FF0000 FF0000 0000FF 00FF00
; expect-stdout: clear flags off: 00FF00 0000FF
; expect-stdout: hidden and mode 0: 00FF00 00FF00
; expect-stdout: 2D over 3D: FFFF00 FF0000
; expect-stdout: counters: 0 110 1 0.0
; expect-stdout: in view: 1 0 0 1 0
; expect-stdout: after ClearWorld: 00FF00 FF00FF
Graphics3D 320, 240, 0, 2

Function Pixel$(x, y)
  Return Right(Hex(ReadPixel(x, y) And $FFFFFF), 6)
End Function

ClsColor 0, 255, 0
Cls
RenderWorld
DebugLog "no camera: " + TrisRendered() + " " + Right(Hex(ReadPixel(5, 5) And $FFFFFF), 7)

c1 = CreateCamera()
CameraClsColor c1, 255, 0, 0
RenderWorld
DebugLog "one camera: " + Pixel(160, 120)

; c1 left (0..200), c2 top right (100..320, 0..120); the bottom right is nobody's.
Cls
CameraViewport c1, 0, 0, 200, 240
EntityOrder c1, 1
c2 = CreateCamera()
CameraViewport c2, 100, 0, 220, 120
CameraClsColor c2, 0, 0, 255
RenderWorld
DebugLog "order 1 first: " + Pixel(50, 50) + " " + Pixel(150, 50) + " " + Pixel(150, 200) + " " + Pixel(250, 50) + " " + Pixel(250, 200)
EntityOrder c2, 2
RenderWorld
DebugLog "order 2 first: " + Pixel(50, 50) + " " + Pixel(150, 50) + " " + Pixel(150, 200) + " " + Pixel(250, 50) + " " + Pixel(250, 200)

Cls
CameraClsMode c1, False, False
RenderWorld
DebugLog "clear flags off: " + Pixel(50, 50) + " " + Pixel(250, 50)

CameraClsMode c1, True, True
HideEntity c2
CameraProjMode c1, 0
Cls
RenderWorld
DebugLog "hidden and mode 0: " + Pixel(50, 50) + " " + Pixel(250, 50)

CameraProjMode c1, 1
RenderWorld
Color 255, 255, 0
Rect 10, 10, 5, 5
DebugLog "2D over 3D: " + Pixel(12, 12) + " " + Pixel(20, 20)

DebugLog "counters: " + TrisRendered() + " " + GfxDriverCaps3D() + " " + (HWTexUnits() >= 1) + " " + Stats3D(0)

p = CreatePivot()
PositionEntity p, 0, 0, 5
a = EntityInView(p, c1)
PositionEntity p, 0, 0, -5
b = EntityInView(p, c1)
PositionEntity p, 0, 0, 2000
c = EntityInView(p, c1)
PositionEntity p, 4, 0, 5
d = EntityInView(p, c1)
PositionEntity p, 0, 40, 5
e = EntityInView(p, c1)
DebugLog "in view: " + a + " " + b + " " + c + " " + d + " " + e

ClearWorld
Cls
RenderWorld
c3 = CreateCamera()
CameraClsColor c3, 255, 0, 255
CameraViewport c3, 0, 0, 100, 100
RenderWorld
DebugLog "after ClearWorld: " + Pixel(150, 150) + " " + Pixel(50, 50)
