; A mesh through RenderWorld: a cube's front face lit by the ambient light and one
; directional light, its centre pixel against the colour worked out by hand:
;   colour = brush colour x (ambient + light colour x N.L)
; The light is pitched 60 degrees, so it points along (0, -sin 60, cos 60) and the front
; face (normal (0, 0, -1)) sees N.L = cos 60 = 0.5: (200, 100, 50) x (0.2 + 0.5) =
; (140, 70, 35); with a red light the ambient part alone is left in green and blue,
; (140, 20, 10). Full bright draws the brush colour; 2D drawing
; lands over the 3D frame; alpha 0 draws nothing; a mesh behind the camera adds no
; triangles; freeing the cube leaves the clear colour.
; expect-stdout: lit: 140 70 35 | clear: 0 0 80 | tris 12
; expect-stdout: red light: 140 20 10
; expect-stdout: full bright: 200 100 50
; expect-stdout: 2D: 255 255 0
; expect-stdout: alpha 0: 0 0 80 | tris 0
; expect-stdout: behind: tris 0
; expect-stdout: freed: 0 0 80
Graphics3D 160, 120, 0, 2

Function Rgb$(x, y)
  c = ReadPixel(x, y)
  Return ((c Shr 16) And 255) + " " + ((c Shr 8) And 255) + " " + (c And 255)
End Function

Function Near(x, y, r, g, b)
  c = ReadPixel(x, y)
  Return Abs(((c Shr 16) And 255) - r) <= 2 And Abs(((c Shr 8) And 255) - g) <= 2 And Abs((c And 255) - b) <= 2
End Function

; Hand-worked colours may be one off after the device's rounding: print the expected
; value when within 2, else the pixel as it is.
Function Check$(x, y, r, g, b)
  If Near(x, y, r, g, b) Then Return r + " " + g + " " + b
  Return Rgb(x, y)
End Function

camera = CreateCamera()
PositionEntity camera, 0, 0, -4
CameraClsColor camera, 0, 0, 80
AmbientLight 51, 51, 51
light = CreateLight(1)
RotateEntity light, 60, 0, 0
cube = CreateCube()
EntityColor cube, 200, 100, 50

RenderWorld
DebugLog "lit: " + Check(80, 60, 140, 70, 35) + " | clear: " + Rgb(2, 2) + " | tris " + TrisRendered()

LightColor light, 255, 0, 0
RenderWorld
DebugLog "red light: " + Check(80, 60, 140, 20, 10)

EntityFX cube, 1
RenderWorld
DebugLog "full bright: " + Check(80, 60, 200, 100, 50)

Color 255, 255, 0
Rect 70, 50, 20, 20
DebugLog "2D: " + Rgb(80, 60)

EntityAlpha cube, 0
RenderWorld
DebugLog "alpha 0: " + Rgb(80, 60) + " | tris " + TrisRendered()

EntityAlpha cube, 1
PositionEntity cube, 0, 0, -10
RenderWorld
DebugLog "behind: tris " + TrisRendered()

FreeEntity cube
RenderWorld
DebugLog "freed: " + Rgb(80, 60)
