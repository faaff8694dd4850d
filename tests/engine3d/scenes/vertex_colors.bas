; Rendered scene: vertex colours. Seen from (0, 0, -2) with zoom 1 at 160x120, the plane
; z = 0 shows 40 pixels a unit, pixel (80 + 40x, 60 - 40y).
; - Top: a strip red on its left edge and blue on its right, full bright with vertex
;   colours (FX 3). The colour is a function of x alone, so both triangles interpolate it
;   alike: half-way (80, 30) is (128, 0, 128), a quarter in (42, 30) is (191, 0, 64).
; - Bottom left: vertex colour (100, 200, 250) lit (FX 2) by ambient 51 and a light
;   pitched 60 degrees (N.L = 0.5): the vertex colour takes the brush colour's place in
;   both the ambient and the diffuse term, (100, 200, 250) x 0.7 = (70, 140, 175).
; - Bottom right: full bright vertex colour with alpha 0.5, forced blended (FX 35), over
;   the clear colour (0, 0, 80): (255, 255, 255) x 0.5 + (0, 0, 80) x 0.5 = (128, 128, 168).
; capture-frame: 3
; expect-stdout: gradient half-way: 128 0 128 | quarter: 191 0 64
; expect-stdout: lit vertex colour: 70 140 175
; expect-stdout: vertex alpha: 128 128 168 | clear: 0 0 80
Include "include/scene.bas"
Graphics3D 160, 120, 0, 2
SetBuffer BackBuffer()

camera = CreateCamera()
PositionEntity camera, 0, 0, -2
CameraClsColor camera, 0, 0, 80
AmbientLight 51, 51, 51
light = CreateLight(1)
RotateEntity light, 60, 0, 0

strip = Quad(-1.9, 0.2, 1.9, 1.3, 0, 255, 255, 255)
s = GetSurface(strip, 1)
VertexColor s, 0, 255, 0, 0
VertexColor s, 3, 255, 0, 0
VertexColor s, 1, 0, 0, 255
VertexColor s, 2, 0, 0, 255
EntityFX strip, 3

lit = Quad(-1.9, -1.3, -0.1, -0.2, 0, 200, 100, 50)
ColorVertices lit, 100, 200, 250
EntityFX lit, 2

glass = Quad(0.1, -1.3, 1.9, -0.2, 0, 0, 0, 0)
ColorVertices glass, 255, 255, 255, 0.5
EntityFX glass, 35

For frame = 1 To 3
  RenderWorld
  If frame = 3
    DebugLog "gradient half-way: " + Check(80, 30, 128, 0, 128) + " | quarter: " + Check(42, 30, 191, 0, 64)
    DebugLog "lit vertex colour: " + Check(44, 90, 70, 140, 175)
    DebugLog "vertex alpha: " + Check(116, 90, 128, 128, 168) + " | clear: " + Rgb(80, 115)
  EndIf
  Flip
Next
