; Rendered scene: each texture blend over a full-bright brush, one panel each, at
; 320x240 seen from (0, 0, -4) (40 pixels a unit; panel centres at x 54, 160, 266 and
; y 60, 180). The textures are of one colour, so every pixel of a panel is worked out by
; hand from the brush colour C and the texture colour T (channels 0 to 255):
; - 1 alpha, T = (100, 150, 200) of alpha 128 (flag 2), C = (120, 60, 30):
;   T a + C (1 - a) = (110, 105, 115) with a = 0.502; the texture's alpha also makes
;   the model blended, alpha 0.502 over the clear colour 0: (55, 53, 58);
; - 2 multiply, C T / 255 = (47, 35, 24);
; - 3 add, C + T = (220, 210, 230);
; - 4 dot3, C = (255, 128, 128), T = (200, 128, 128): 4 sum (T - 1/2)(C - 1/2) in every
;   channel = 4 (0.2843 x 0.5 + 2 x 0.00196 x 0.00196) = 0.5687, 145;
; - 5 multiply 2, 2 C T / 255 = (94, 71, 47);
; - two layers, multiply by T then add (40, 40, 40): (87, 75, 64).
; capture-frame: 2
; expect-stdout: alpha: 55 53 58 | multiply: 47 35 24 | add: 220 210 230
; expect-stdout: dot3: 145 145 145 | multiply 2: 94 71 47 | two layers: 87 75 64
Include "include/scene.bas"
Graphics3D 320, 240, 0, 2
SetBuffer BackBuffer()

camera = CreateCamera()
PositionEntity camera, 0, 0, -4
CameraClsColor camera, 0, 0, 0

; Panel n (0 to 5) of the 3 x 2 grid.
Function Panel(n, r, g, b)
  x# = -3.9 + (n Mod 3) * 2.65
  y# = 0.2 - (n / 3) * 3
  m = Quad(x, y, x + 2.5, y + 2.6, 0, r, g, b)
  EntityFX m, 1
  Return m
End Function

Dim texture(5)
texture(1) = SolidTexture(2, 100, 150, 200, 128)
texture(2) = SolidTexture(1, 100, 150, 200)
texture(3) = SolidTexture(1, 100, 150, 200)
texture(4) = SolidTexture(1, 200, 128, 128)
texture(5) = SolidTexture(1, 100, 150, 200)
For blend = 1 To 5
  TextureBlend texture(blend), blend
  If blend = 4
    m = Panel(blend - 1, 255, 128, 128)
  Else
    m = Panel(blend - 1, 120, 60, 30)
  EndIf
  EntityTexture m, texture(blend)
Next
layered = Panel(5, 120, 60, 30)
gray = SolidTexture(1, 40, 40, 40)
TextureBlend gray, 3
EntityTexture layered, texture(2), 0, 0
EntityTexture layered, gray, 0, 1

For frame = 1 To 2
  RenderWorld
  If frame = 2
    DebugLog "alpha: " + Check(54, 60, 55, 53, 58) + " | multiply: " + Check(160, 60, 47, 35, 24) + " | add: " + Check(266, 60, 220, 210, 230)
    DebugLog "dot3: " + Check(54, 180, 145, 145, 145) + " | multiply 2: " + Check(160, 180, 94, 71, 47) + " | two layers: " + Check(266, 180, 87, 75, 64)
  EndIf
  Flip
Next
