; Rendered scene: a mirror (CreateMirror) lying in the plane y = 0 under two one-sided
; quads that face the camera (red from x -1.5 to -0.5, green from 0.5 to 1.5, both y 1 to
; 2, full bright), seen from (0, 0.5, -6); compared at frame 1 with
; references/mirror.png. Each camera draws the world reflected in the mirror first, then
; directly, so each quad shows twice: at y 1 to 2 and mirrored at y -2 to -1. The
; reflected quads face the camera through the mirror only if the reflected pass flips
; the culling; were it not flipped, they would be culled and leave the clear colour
; (0, 0, 60). The program checks the colours at the projected centres (-1, 1.5),
; (-1, -1.5), (1, 1.5) and (1, -1.5):
; - the mirror at y = 0: both quads and both reflections;
; - the mirror raised to y = 0.5: the red quad's reflection spans y -1 to 0, so (-1, -0.5)
;   is red and (-1, -1.5) clear;
; - the mirror hidden: no reflection; freed: none either.
; capture-frame: 1
; expect-stdout: class Mirror
; expect-stdout: mirror at 0: 255 0 0 | 255 0 0 | 0 255 0 | 0 255 0
; expect-stdout: mirror at 0.5: 255 0 0 | 0 0 60 | 255 0 0
; expect-stdout: hidden: 255 0 0 | 0 0 60 | freed: 0 0 60
Include "include/scene.bas"
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()

Global camera = CreateCamera()
PositionEntity camera, 0, 0.5, -6
CameraClsColor camera, 0, 0, 60
red = Quad(-1.5, 1, -0.5, 2, 0, 255, 0, 0)
EntityFX red, 1
green = Quad(0.5, 1, 1.5, 2, 0, 0, 255, 0)
EntityFX green, 1
mirror = CreateMirror()
DebugLog "class " + EntityClass(mirror)

Function At$(x#, y#, r, g, b)
  CameraProject camera, x, y, 0
  Return Check(ProjectedX(), ProjectedY(), r, g, b)
End Function

RenderWorld
DebugLog "mirror at 0: " + At(-1, 1.5, 255, 0, 0) + " | " + At(-1, -1.5, 255, 0, 0) + " | " + At(1, 1.5, 0, 255, 0) + " | " + At(1, -1.5, 0, 255, 0)
Flip

PositionEntity mirror, 0, 0.5, 0
RenderWorld
DebugLog "mirror at 0.5: " + At(-1, 1.5, 255, 0, 0) + " | " + At(-1, -1.5, 0, 0, 60) + " | " + At(-1, -0.5, 255, 0, 0)
Flip

HideEntity mirror
RenderWorld
a$ = At(-1, 1.5, 255, 0, 0) + " | " + At(-1, -0.5, 0, 0, 60)
Flip
ShowEntity mirror
FreeEntity mirror
RenderWorld
DebugLog "hidden: " + a + " | freed: " + At(-1, -0.5, 0, 0, 60)
Flip
End
