; Rendered scene: the skinned model of models/skinned.json (LoadAnimMesh) played in a
; loop by UpdateWorld 1 a frame, compared at frame 7 with references/anim_skinned.png,
; with a half-transparent copy of it (CopyEntity) one unit further back playing in
; ping-pong at speed 2. At frame 7 the arm bone has rolled 63 degrees and the lift bone
; risen 1.4: the red square (0.75 arm, 0.25 lift, centre (1, 0) at bind) is centred at
; 0.75 (cos 63, sin 63) + 0.25 (1, 1.4) = (0.590, 1.018); the green one (the arm alone,
; (0, 0.5) at bind) at (-0.446, 0.227); the blue one (no bone) stays at (1.5, 1.5). The
; copy had 5 updates before the body started again (time 10), then went 12, 14, 16, 18,
; 20 (where it turned), 18, 16: past the last keys, so posed as frame 10, its red square
; at (0.25, 1.25) of its own space, drawn at alpha 0.5 over the clear colour (20, 20,
; 30): (138, 10, 15). The program prints the colours at the projected centres.
; capture-frame: 7
; expect-stdout: frame 7: time 7.0 16.0 | red 255 0 0 | green 0 255 0 | blue 0 0 255 | copy red 138 10 15
Include "include/scene.bas"
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()
models$ = GetEnv("Q3D_MODELS") + "/"

Global camera = CreateCamera()
PositionEntity camera, 0.6, 0.7, -3
CameraClsColor camera, 20, 20, 30

body = LoadAnimMesh(models + "skinned.q3d")
copy = CopyEntity(body)
PositionEntity copy, 0, 0, 1
EntityAlpha copy, 0.5
Animate body, 1, 1
Animate copy, 2, 2
For i = 1 To 5 : UpdateWorld : Next
Animate body, 1, 1

Function At$(x#, y#, z#, r, g, b)
  CameraProject camera, x, y, z
  Return Check(ProjectedX(), ProjectedY(), r, g, b)
End Function

For frame = 1 To 7
  UpdateWorld
  RenderWorld
  If frame = 7 Then
    DebugLog "frame 7: time " + AnimTime(body) + " " + AnimTime(copy) + " | red " + At(0.590, 1.018, 0, 255, 0, 0) + " | green " + At(-0.446, 0.227, 0, 0, 255, 0) + " | blue " + At(1.5, 1.5, 0, 0, 0, 255) + " | copy red " + At(0.25, 1.25, 1, 138, 10, 15)
  EndIf
  Flip
Next
End
