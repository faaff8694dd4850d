; Rendered scene: transparent models sorted back to front, and entity order. The camera
; at (0, 0, -4), zoom 1, 160x120. Three half-transparent full-bright quads, created
; nearest first: red at z = -1, green at 0, blue at 1. Drawn farthest first over black,
; the centre is blue x 0.5 = (0, 0, 128), then green over it (0, 128, 64), then red
; (128, 64, 32); in creation order it would be (32, 64, 128).
; - An opaque white quad at z = -0.5 covers the right side: it is drawn first, hides the
;   green and blue quads behind it, and red over it gives (255, 128, 128) at (92, 60).
; - A yellow quad of alpha 0 in front of the left side draws nothing: (70, 60) keeps the
;   centre's colour.
; - A magenta quad of order -1 far behind is drawn last without the depth test, so it
;   shows over everything at (80, 52).
; - A cyan quad of order 1 nearest of all is drawn first without the depth test and
;   writes no depth: red lands over it at (80, 84), giving (128, 128, 128); below the
;   others, (80, 90), it is cyan.
; capture-frame: 2
; expect-stdout: centre: 128 64 32 | behind red: 255 128 128 | alpha 0: 128 64 32
; expect-stdout: order -1: 255 0 255 | red over order 1: 128 128 128 | order 1: 0 255 255
Include "include/scene.bas"
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()

camera = CreateCamera()
PositionEntity camera, 0, 0, -4
CameraClsColor camera, 0, 0, 0

red = Quad(-1, -1, 1, 1, -1, 255, 0, 0)
green = Quad(-1, -1, 1, 1, 0, 0, 255, 0)
blue = Quad(-1, -1, 1, 1, 1, 0, 0, 255)
EntityAlpha red, 0.5
EntityAlpha green, 0.5
EntityAlpha blue, 0.5
EntityFX red, 1
EntityFX green, 1
EntityFX blue, 1

wall = Quad(0.3, -2, 2, 2, -0.5, 255, 255, 255)
EntityFX wall, 1
ghost = Quad(-1, -1, 0, 1, -2, 255, 255, 0)
EntityFX ghost, 1
EntityAlpha ghost, 0
behind = Quad(-0.3, 0.6, 0.3, 1.2, 5, 255, 0, 255)
EntityFX behind, 1
EntityOrder behind, -1
above = Quad(-0.2, -0.45, 0.2, -0.1, -3, 0, 255, 255)
EntityFX above, 1
EntityOrder above, 1

For frame = 1 To 2
  RenderWorld
  If frame = 2
    DebugLog "centre: " + Check(80, 60, 128, 64, 32) + " | behind red: " + Check(92, 60, 255, 128, 128) + " | alpha 0: " + Check(70, 60, 128, 64, 32)
    DebugLog "order -1: " + Check(80, 52, 255, 0, 255) + " | red over order 1: " + Check(80, 84, 128, 128, 128) + " | order 1: " + Check(80, 90, 0, 255, 255)
  EndIf
  Flip
Next
