; Rendered scene: the FX flags, one panel each, at 320x240 seen from (0, 0, -4) (panel
; centres at x 54, 160, 266 and y 60, 180). Ambient 51 and one light pitched 60 degrees,
; so a quad facing the camera sees N.L = 0.5. Brush colour (200, 100, 50) unless said.
; - FX 0: lit, (200, 100, 50) x (0.2 + 0.5) = (140, 70, 35);
; - FX 1, full bright: the brush colour;
; - FX 2, vertex colour (100, 200, 250), lit: (70, 140, 175);
; - FX 7, flat full-bright vertex colours: both triangles take their first vertex's
;   colour, yellow, though the other corners are blue;
; - FX 17, no culling: a quad turned away from the camera shows (left half, brush
;   colour) where one without FX 16 is culled (right half, the clear colour 0 0 80);
; - FX 35, forced blending: vertex alpha 0.5 of white over the clear colour gives
;   (128, 128, 168) (left half), where FX 3 without forcing draws white (right half).
; FX 8, no fog, is shown by fog.bas.
; capture-frame: 2
; expect-stdout: FX 0: 140 70 35 | FX 1: 200 100 50 | FX 2: 70 140 175
; expect-stdout: FX 7: 255 255 0 | FX 17: 200 100 50 | culled: 0 0 80
; expect-stdout: FX 35: 128 128 168 | FX 3: 255 255 255
Include "include/scene.bas"
Graphics3D 320, 240, 0, 2
SetBuffer BackBuffer()

camera = CreateCamera()
PositionEntity camera, 0, 0, -4
CameraClsColor camera, 0, 0, 80
AmbientLight 51, 51, 51
light = CreateLight(1)
RotateEntity light, 60, 0, 0

; Half h (0 whole, 1 left, 2 right) of panel n (0 to 5) of the 3 x 2 grid, with its FX.
Function Panel(n, h, fx, back = False)
  x# = -3.9 + (n Mod 3) * 2.65
  y# = 0.2 - (n / 3) * 3
  w# = 2.5
  If h = 2 Then x = x + 1.3
  If h > 0 Then w = 1.2
  If back
    m = BackQuad(x, y, x + w, y + 2.6, 0, 200, 100, 50)
  Else
    m = Quad(x, y, x + w, y + 2.6, 0, 200, 100, 50)
  EndIf
  EntityFX m, fx
  Return m
End Function

Panel 0, 0, 0
Panel 1, 0, 1
ColorVertices Panel(2, 0, 2), 100, 200, 250
flat = Panel(3, 0, 7)
ColorVertices flat, 0, 0, 255
VertexColor GetSurface(flat, 1), 0, 255, 255, 0
Panel 4, 1, 17, True
Panel 4, 2, 1, True
ColorVertices Panel(5, 1, 35), 255, 255, 255, 0.5
ColorVertices Panel(5, 2, 3), 255, 255, 255, 0.5

For frame = 1 To 2
  RenderWorld
  If frame = 2
    DebugLog "FX 0: " + Check(54, 60, 140, 70, 35) + " | FX 1: " + Check(160, 60, 200, 100, 50) + " | FX 2: " + Check(266, 60, 70, 140, 175)
    DebugLog "FX 7: " + Check(54, 180, 255, 255, 0) + " | FX 17: " + Check(133, 180, 200, 100, 50) + " | culled: " + Rgb(186, 180)
    DebugLog "FX 35: " + Check(240, 180, 128, 128, 168) + " | FX 3: " + Check(292, 180, 255, 255, 255)
  EndIf
  Flip
Next
