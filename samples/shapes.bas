; Sample: primitives, a masked and rotated image, text in three fonts, shown for a few
; seconds. Run headless with QUENDEL_CAPTURE=DIR QUENDEL_CLOCK=fixed:20 for a screenshot.
Graphics 320, 240, 0, 2
SetBuffer BackBuffer()
ClsColor 30, 40, 70
Cls
Color 250, 200, 60
Rect 10, 10, 60, 40, True
Color 90, 220, 120
Rect 80, 10, 60, 40, False
Oval 150, 10, 60, 40, True
Color 230, 90, 90
Oval 220, 10, 80, 40, False
For i = 0 To 11
  Color 100 + i * 12, 120, 255 - i * 12
  Line 10 + i * 10, 60, 130 - i * 10, 110
Next

; An image: a ring on the mask colour, drawn plain, rotated and tiled in a strip.
ring = CreateImage(32, 32)
SetBuffer ImageBuffer(ring)
Color 255, 255, 255
Oval 0, 0, 32, 32, True
Color 255, 0, 255
Oval 8, 8, 16, 16, True
Color 0, 0, 0
Rect 14, 0, 4, 32, True
SetBuffer BackBuffer()
DrawImage ring, 150, 64
turned = CopyImage(ring)
MidHandle turned
RotateImage turned, 45
DrawImage turned, 220, 80
Viewport 0, 120, 320, 36
TileImage ring, 5, 0
Viewport 0, 0, 320, 240

sans = LoadFont("Arial", 20, True)
mono = LoadFont("Courier", 16)
comic = LoadFont("Comic Sans MS", 22, False, True)
Color 255, 255, 255
SetFont sans
Text 160, 170, "Quendel 2D", True
SetFont mono
Color 120, 230, 255
Text 10, 200, "Courier: 0123456789"
SetFont comic
Color 255, 180, 80
Text 10, 215, "Comic, italic"
Flip
Delay 3000
