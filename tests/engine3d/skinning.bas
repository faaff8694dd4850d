; A skinned model written by q3dmake (models/skinned.json) and loaded with LoadAnimMesh:
; three small squares on one mesh, seen by an orthographic camera (80 pixels a unit).
; Bone "arm" rolls from 0 to 90 degrees between frames 0 and 10, bone "lift" rises from
; 0 to 2 in y. The red square (centre (1, 0)) has weights 0.75 arm and 0.25 lift, the
; green one (centre (0, 0.5)) follows the arm alone, the blue one (centre (1.5, 1.5)) no
; bone. The program works out where each centre must be, independently of the engine:
; a roll of a = 9 x frame degrees turns (x, y) into (x cos a - y sin a, x sin a + y cos a),
; the lift adds (0, 0.2 x frame), and the red centre is 0.75 of the one plus 0.25 of the
; other: at frame 10 (0.25, 1.25), half-way (frame 5) (0.780, 0.780); the green one
; (-0.5, 0) and (-0.354, 0.354). It projects that centre with CameraProject and compares
; it with the centroid of the square's pixels on screen (within half a pixel). Each line
; gives the expected centres in thousandths when they match, the measured ones if not.
; Frame 10 is posed by SetAnimTime, frame 5 by playing: Animate and five UpdateWorld 1.
; A copy of the model (CopyEntity) animates on its own and deforms its own vertices.
; expect-stdout: bind pose: 1000 0 | 0 500 | 1500 1500
; expect-stdout: frame 10: 250 1250 | -500 0 | 1500 1500
; expect-stdout: played to 5: 780 780 | -354 354 | 1500 1500 | time 5.0 playing 1
; expect-stdout: copy at 10 moved by 1 down, original at 5: 250 250 | 780 780
; expect-stdout: original moved, pose unchanged: 780 1780
Graphics3D 320, 240, 0, 2
SetBuffer BackBuffer()
models$ = GetEnv("Q3D_MODELS") + "/"

Global camera = CreateCamera()
CameraProjMode camera, 2
CameraRange camera, 2, 100
PositionEntity camera, 0.75, 0.75, -5
CameraClsColor camera, 0, 0, 0

Include "include/centroid.bas"

; The expected centre (x, y) when the square of that colour is centred there on screen.
Function Found$(x#, y#, r, g, b)
  CameraProject camera, x, y, 0
  ex# = ProjectedX() : ey# = ProjectedY()
  If Not Centroid(ex, ey, r, g, b) Then Return "missing"
  If Abs(mx - ex) <= 0.5 And Abs(my - ey) <= 0.5 Then Return Thousandths(x) + " " + Thousandths(y)
  Return "pixels " + mx + " " + my + " for " + ex + " " + ey
End Function

Global rx#, ry#, gx#, gy#
Function Expect(frame#, dx# = 0, dy# = 0)
  a# = 9 * frame
  rx = 0.75 * Cos(a) + 0.25 + dx : ry = 0.75 * Sin(a) + 0.25 * 0.2 * frame + dy
  gx = -0.5 * Sin(a) + dx : gy = 0.5 * Cos(a) + dy
End Function

Function Squares$(frame#)
  Expect frame
  RenderWorld
  Return Found(rx, ry, 255, 0, 0) + " | " + Found(gx, gy, 0, 255, 0) + " | " + Found(1.5, 1.5, 0, 0, 255)
End Function

body = LoadAnimMesh(models + "skinned.q3d")
DebugLog "bind pose: " + Squares(0)
SetAnimTime body, 10
DebugLog "frame 10: " + Squares(10)
Animate body, 1, 1
For i = 1 To 5 : UpdateWorld : Next
DebugLog "played to 5: " + Squares(5) + " | time " + AnimTime(body) + " playing " + Animating(body)

copy = CopyEntity(body)
PositionEntity copy, 0, -1, 0
SetAnimTime copy, 10
HideEntity body
RenderWorld
Expect 10, 0, -1
c$ = Found(rx, ry, 255, 0, 0)
ShowEntity body
HideEntity copy
RenderWorld
Expect 5
DebugLog "copy at 10 moved by 1 down, original at 5: " + c + " | " + Found(rx, ry, 255, 0, 0)

; Moving the whole model changes no bone's pose relative to it.
PositionEntity body, 0, 1, 0
RenderWorld
Expect 5, 0, 1
DebugLog "original moved, pose unchanged: " + Found(rx, ry, 255, 0, 0)
End
